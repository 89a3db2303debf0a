#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct PageViewOptions;
}

/** A page view: the panel's background, the widget rules and the size. */
class PageViewReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::PageViewOptions* options);
};

}  // namespace cocostudio

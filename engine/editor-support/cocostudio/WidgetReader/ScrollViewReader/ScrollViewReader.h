#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct ScrollViewOptions;
}

/** A scroll view: the panel's background, then the inner size, direction (0 none, 1 vertical,
    2 horizontal, 3 both; others read as none), bounce and scroll bars (auto-hide and its time only with the
    bars on), then the widget rules and the size. */
class ScrollViewReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::ScrollViewOptions* options);
};

}  // namespace cocostudio

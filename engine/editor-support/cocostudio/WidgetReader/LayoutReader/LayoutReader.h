#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct PanelOptions;
}

/** A panel (ui::Layout): clipping, background colours and image, colour and opacity, the widget rules,
    then its size (the scale-9 size with the cap insets when the background is sliced, else the file's). */
class LayoutReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::PanelOptions* options);
};

}  // namespace cocostudio

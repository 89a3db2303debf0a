#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct ListViewOptions;
}

/** A list view: the panel's background, then the inner size, bounce, direction and gravity from the
    strings ("" horizontal with the gravity from `verticalType`: "" top, "Align_Bottom",
    "Align_VerticalCenter"; "Vertical" with the gravity from `horizontalType`: "" left, "Align_Right",
    "Align_HorizontalCenter"; anything else keeps the defaults), the items margin, then the widget rules
    and the size. The numeric direction is not read. */
class ListViewReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::ListViewOptions* options);
};

}  // namespace cocostudio

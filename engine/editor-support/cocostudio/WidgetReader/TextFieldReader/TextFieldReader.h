#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct TextFieldOptions;
}

/** A text field: place-holder, text, font size and name, maximum length (when enabled), password mode and
    its style character, the TrueType font when that file exists, the widget rules; then its size is the
    file's size (content adaptation off). */
class TextFieldReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::TextFieldOptions* options);
};

}  // namespace cocostudio

#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

/** A text widget in a bitmap font (".fnt"). The text is kept until a font is set, and drawn from then
    on. By default as large as its text; given a size, the text is stretched to it. */
class TextBMFont : public Widget {
 public:
  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& filename);
  bool init() override;

  /** An empty name changes nothing; a font that cannot be loaded draws nothing. */
  void setFntFile(const std::string& fileName);
  const std::string& getFntFile() const { return _fntFileName; }
  void setString(const std::string& value);
  const std::string& getString() const { return _stringValue; }

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  Label* getLabelRenderer() const { return _labelBMFontRenderer; }

 protected:
  TextBMFont() = default;

  void onSizeChanged() override;

 private:
  Label* _labelBMFontRenderer = nullptr;  // protected child
  bool _fntFileHasInit = false;
  std::string _fntFileName;
  std::string _stringValue;
};

}  // namespace ui
}  // namespace cocos2d

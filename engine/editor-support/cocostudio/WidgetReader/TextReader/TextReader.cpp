/*
 * Builds a ui::Text from flat-buffer text options. Text-specific settings come first, then
 * WidgetReader's common widget properties. The colour WidgetReader puts on the node is then moved
 * to the glyphs, and the file's size is applied only for a custom-sized text. Two helpers turn a
 * nullable colour into Color4B and an int into an alignment enum.
 */
#include "editor-support/cocostudio/WidgetReader/TextReader/TextReader.h"

#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "platform/CCFileUtils.h"
#include "ui/UIText.h"

namespace cocostudio {
namespace {

// A missing colour reads as white with full alpha; a present colour keeps its own alpha.
cocos2d::Color4B color4(const csb::Color* c) {
  return c ? cocos2d::Color4B(c->r(), c->g(), c->b(), c->a()) : cocos2d::Color4B::WHITE;
}

// 0, 1 and 2 are left/top, centre and right/bottom; anything else reads as 0.
template <class Alignment> Alignment alignment(int value) {
  return static_cast<Alignment>(value == 1 || value == 2 ? value : 0);
}

}  // namespace

cocos2d::Node* TextReader::createNodeWithFlatBuffers(const csb::TextOptions* optionsOrNull) {
  using namespace csbread;
  const csb::TextOptions& options = orEmpty(optionsOrNull);
  cocos2d::ui::Text* text = cocos2d::ui::Text::create();
  if (!text) return nullptr;

  text->setTouchScaleChangeEnabled(options.touchScaleEnable());
  text->setFontSize(static_cast<float>(options.fontSize()));
  // Both zero leaves the area unset; a width of 200 with height 0 still sets a 200 by 0 area.
  if (options.areaWidth() != 0 || options.areaHeight() != 0) {
    text->setTextAreaSize(cocos2d::Size(static_cast<float>(options.areaWidth()), static_cast<float>(options.areaHeight())));
  }
  const std::string fontFile = str(orEmpty(options.fontResource()).path());
  // The font file wins when its path is non-empty and exists on disk; otherwise the font name from
  // the options is used.
  text->setFontName(!fontFile.empty() && cocos2d::FileUtils::getInstance()->isFileExist(fontFile) ? fontFile
                                                                                                : str(options.fontName()));
  text->setTextHorizontalAlignment(alignment<cocos2d::TextHAlignment>(options.hAlignment()));
  text->setTextVerticalAlignment(alignment<cocos2d::TextVAlignment>(options.vAlignment()));
  // Outline and shadow each need both the flag and a colour; an enabled effect with no colour is
  // skipped.
  if (options.outlineEnabled() && options.outlineColor()) {
    text->enableOutline(color4(options.outlineColor()), options.outlineSize());
  }
  if (options.shadowEnabled() && options.shadowColor()) {
    text->enableShadow(color4(options.shadowColor()), cocos2d::Size(options.shadowOffsetX(), options.shadowOffsetY()),
                       options.shadowBlurRadius());
  }
  text->setString(str(options.text()));

  // The file's colour tints the glyphs, not the node: outlines and shadows keep their own colours.
  const cocos2d::Color3B nodeColor = text->getColor();
  WidgetReader::setPropsWithFlatBuffers(text, options.widgetOptions());
  // WidgetReader has just put the file's colour on the node; restoring the colour captured before
  // it undoes that.
  text->setColor(nodeColor);
  const csb::WidgetOptions& widget = orEmpty(options.widgetOptions());
  // With no colour in the widget options the glyphs become white.
  text->setTextColor(color4(widget.color()));

  // Adaptation stays on unless the file marks a custom size; only a custom-sized text takes the
  // widget options' size as its content size.
  text->ignoreContentAdaptWithSize(!options.isCustomSize());
  if (!text->isIgnoreContentAdaptWithSize()) text->setContentSize(size(widget.size()));
  return text;
}

}  // namespace cocostudio

/*
 * Builds a ui::Button from its ButtonOptions table, or from the empty table when the options are
 * absent, so every field reads as its default. Each state image goes through stateImage, which
 * resolves the path against the loader's base directory and asks findImage whether it names a file
 * or a cached sprite frame. The title, outline and shadow are then applied. The widget rules and
 * the size come next, and bright is written once more at the end.
 */
#include "editor-support/cocostudio/WidgetReader/ButtonReader/ButtonReader.h"

#include "2d/CCLabel.h"
#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "platform/CCFileUtils.h"
#include "ui/UIButton.h"

namespace cocostudio {
namespace {

using cocos2d::ui::Button;
using cocos2d::ui::Widget;

// The image of one state, its path under the loader's base directory; empty when there is none.
struct StateImage {
  // Stays empty when nothing was found; callers test for an empty path and then skip loading that
  // state.
  std::string path;
  Widget::TextureResType type = Widget::TextureResType::LOCAL;
};

// Only the normal state passes frameFallback, so a pressed or disabled path that names no file is
// never tried as a sprite frame.
StateImage stateImage(const csb::ResourceData* dataOrNull, bool frameFallback) {
  using namespace csbread;
  const csb::ResourceData& data = orEmpty(dataOrNull);
  const std::string path = cocos2d::CSLoader::getInstance()->getPathWithBaseDirectory(str(data.path()));
  switch (findImage(path, data.resourceType(), frameFallback)) {
    case ImageSource::FILE:
      return {path, Widget::TextureResType::LOCAL};
    case ImageSource::FRAME:
      return {path, Widget::TextureResType::PLIST};
    case ImageSource::NONE:
      break;
  }
  // Checks the raw path rather than the joined one, so an entry with no path stays silent while a
  // named but missing image is logged.
  if (!str(data.path()).empty()) cocos2d::log("ButtonReader: no image %s", path.c_str());
  return {};
}

}  // namespace

cocos2d::Node* ButtonReader::createNodeWithFlatBuffers(const csb::ButtonOptions* optionsOrNull) {
  using namespace csbread;
  const csb::ButtonOptions& options = orEmpty(optionsOrNull);
  Button* button = Button::create();
  if (!button) return nullptr;

  button->setScale9Enabled(options.scale9Enabled());
  // An empty result leaves the button's own texture for that state untouched instead of loading an
  // empty name.
  if (const StateImage normal = stateImage(options.normalData(), true); !normal.path.empty())
    button->loadTextureNormal(normal.path, normal.type);
  if (const StateImage pressed = stateImage(options.pressedData(), false); !pressed.path.empty())
    button->loadTexturePressed(pressed.path, pressed.type);
  if (const StateImage disabled = stateImage(options.disabledData(), false); !disabled.path.empty())
    button->loadTextureDisabled(disabled.path, disabled.type);

  button->setTitleText(str(options.text()));
  button->setTitleColor(color3(options.textColor()));
  button->setTitleFontSize(static_cast<float>(options.fontSize()));
  button->setTitleFontName(str(options.fontName()));
  // The font name is set first, then replaced by the font resource's path only when that file
  // exists; a missing font file keeps the plain name.
  if (const std::string font = str(orEmpty(options.fontResource()).path());
      !font.empty() && cocos2d::FileUtils::getInstance()->isFileExist(font)) {
    button->setTitleFontName(font);
  }
  cocos2d::Label* title = button->getTitleRenderer();
  // An outline needs both the flag and a colour; with the flag on but no colour the title stays
  // plain, and the shadow below follows the same rule.
  if (options.outlineEnabled() && options.outlineColor()) {
    const csb::Color* c = options.outlineColor();
    title->enableOutline(cocos2d::Color4B(c->r(), c->g(), c->b(), c->a()), options.outlineSize());
  }
  if (options.shadowEnabled() && options.shadowColor()) {
    const csb::Color* c = options.shadowColor();
    title->enableShadow(cocos2d::Color4B(c->r(), c->g(), c->b(), c->a()),
                        cocos2d::Size(options.shadowOffsetX(), options.shadowOffsetY()), options.shadowBlurRadius());
  }

  // One flag drives both bright and enabled: false greys out the button and makes it ignore
  // touches.
  const bool displayState = options.displaystate();
  button->setBright(displayState);
  button->setEnabled(displayState);
  WidgetReader::setPropsWithFlatBuffers(button, options.widgetOptions());
  // In scale-9 mode the scale9Size and cap insets win over the widget's size, and content
  // adaptation is turned off so the slices stretch to that size.
  if (options.scale9Enabled()) {
    button->ignoreContentAdaptWithSize(false);
    button->setCapInsets(capInsets(options.capInsets()));
    button->setContentSize(size(options.scale9Size()));
  } else if (!button->isIgnoreContentAdaptWithSize()) {
    button->setContentSize(size(orEmpty(options.widgetOptions()).size()));
  }
  // Written again after the widget rules and sizing, so the display state decides the final bright
  // whatever the steps in between did.
  button->setBright(displayState);
  return button;
}

}  // namespace cocostudio

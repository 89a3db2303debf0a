/*
 * Builds a ui::TextBMFont. It loads the bitmap font resolved against the loader's base directory,
 * sets the string, applies the widget rules and then lets the size follow the text.
 */
#include "editor-support/cocostudio/WidgetReader/TextBMFontReader/TextBMFontReader.h"

#include "2d/CCFontAtlasCache.h"
#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "platform/CCFileUtils.h"
#include "ui/UITextBMFont.h"

namespace cocostudio {

cocos2d::Node* TextBMFontReader::createNodeWithFlatBuffers(const csb::TextBMFontOptions* optionsOrNull) {
  using namespace csbread;
  const csb::TextBMFontOptions& options = orEmpty(optionsOrNull);
  cocos2d::ui::TextBMFont* text = cocos2d::ui::TextBMFont::create();
  if (!text) return nullptr;

  const csb::ResourceData& font = orEmpty(options.fileNameData());
  // Only a file entry (type 0) is looked at; any other resource type is skipped without a log, and
  // the text keeps no font.
  if (font.resourceType() == 0) {
    const std::string path = cocos2d::CSLoader::getInstance()->getPathWithBaseDirectory(str(font.path()));
    // The file must both exist and parse as an FNT atlas before it is set; otherwise the text
    // keeps no font and the path is logged.
    if (cocos2d::FileUtils::getInstance()->isFileExist(path) && cocos2d::FontAtlasCache::getFontAtlasFNT(path)) {
      text->setFntFile(path);
    } else {
      cocos2d::log("TextBMFontReader: no font %s", path.c_str());
    }
  }
  text->setString(str(options.text()));
  WidgetReader::setPropsWithFlatBuffers(text, options.widgetOptions());
  // Set after the widget rules, so any content size they applied gives way to the size of the
  // rendered string.
  text->ignoreContentAdaptWithSize(true);
  return text;
}

}  // namespace cocostudio

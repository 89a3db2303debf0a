/*
 * Builds a ui::TextField from flat-buffer text-field options for the cocostudio loader. A null
 * options pointer goes through orEmpty, so the accessors below can still be called on it. The text
 * settings come first, then WidgetReader applies the shared widget properties, and the size is set
 * again at the end.
 */
#include "editor-support/cocostudio/WidgetReader/TextFieldReader/TextFieldReader.h"

#include "2d/CCLabel.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "platform/CCFileUtils.h"
#include "ui/UITextField.h"

namespace cocostudio {

cocos2d::Node* TextFieldReader::createNodeWithFlatBuffers(const csb::TextFieldOptions* optionsOrNull) {
  using namespace csbread;
  const csb::TextFieldOptions& options = orEmpty(optionsOrNull);
  cocos2d::ui::TextField* field = cocos2d::ui::TextField::create();
  if (!field) return nullptr;
  field->setPlaceHolder(str(options.placeHolder()));
  field->setString(str(options.text()));
  field->setFontSize(options.fontSize());
  field->setFontName(str(options.fontName()));
  field->setMaxLengthEnabled(options.maxLengthEnabled());
  // The count is read only when the flag is on; otherwise the field keeps its own maximum.
  if (options.maxLengthEnabled()) field->setMaxLength(options.maxLength());
  field->setPasswordEnabled(options.passwordEnabled());
  if (options.passwordEnabled()) field->setPasswordStyleText(str(options.passwordStyleText()));
  const std::string fontFile = str(orEmpty(options.fontResource()).path());
  // The font file replaces the name set above only when its path is non-empty and the file exists;
  // otherwise the name from the options stays.
  if (!fontFile.empty() && cocos2d::FileUtils::getInstance()->isFileExist(fontFile)) field->setFontName(fontFile);
  WidgetReader::setPropsWithFlatBuffers(field, options.widgetOptions());
  field->ignoreContentAdaptWithSize(false);
  field->getTextRenderer()->setLineBreakWithoutSpace(true);
  // Sets the widget options' size again after the renderer change above, with content adaptation
  // off.
  field->setContentSize(size(orEmpty(options.widgetOptions()).size()));
  return field;
}

}  // namespace cocostudio

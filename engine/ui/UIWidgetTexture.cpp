/*
 * Loads a nine-slice sprite from a file path when the kind is LOCAL, and from a sprite frame name
 * for any other kind, answering success.
 */
#include "ui/UIWidgetTexture.h"

#include "ui/UIScale9Sprite.h"

namespace cocos2d::ui {

bool loadScale9Texture(Scale9Sprite* renderer, const std::string& name, Widget::TextureResType texType) {
  return texType == Widget::TextureResType::LOCAL ? renderer->initWithFile(name)
                                                 : renderer->initWithSpriteFrameName(name);
}

}  // namespace cocos2d::ui

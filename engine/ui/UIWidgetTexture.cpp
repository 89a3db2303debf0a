#include "ui/UIWidgetTexture.h"

#include "ui/UIScale9Sprite.h"

namespace cocos2d::ui {

bool loadScale9Texture(Scale9Sprite* renderer, const std::string& name, Widget::TextureResType texType) {
  if (texType == Widget::TextureResType::LOCAL) return renderer->initWithFile(name);
  return false;
}

}  // namespace cocos2d::ui

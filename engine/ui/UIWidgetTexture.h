#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d::ui {

class Scale9Sprite;

/** Loads an image file (LOCAL) or a sprite frame of the frame cache (PLIST) into a widget's renderer;
    false, and the renderer left as it was, when there is no such image. */
bool loadScale9Texture(Scale9Sprite* renderer, const std::string& name, Widget::TextureResType texType);

}  // namespace cocos2d::ui

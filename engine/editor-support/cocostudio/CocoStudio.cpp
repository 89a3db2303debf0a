#include "editor-support/cocostudio/CocoStudio.h"

namespace cocostudio {

void destroyCocosStudio() { cocos2d::CSLoader::destroyInstance(); }

}  // namespace cocostudio

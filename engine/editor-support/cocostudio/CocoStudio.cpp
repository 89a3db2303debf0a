/*
 * Frees the layout loader singleton first and then the timeline cache singleton, each through its
 * destroyInstance.
 */
#include "editor-support/cocostudio/CocoStudio.h"

#include "editor-support/cocostudio/ActionTimeline/CCActionTimelineCache.h"

namespace cocostudio {

void destroyCocosStudio() {
  cocos2d::CSLoader::destroyInstance();
  timeline::ActionTimelineCache::destroyInstance();
}

}  // namespace cocostudio

/*
 * Records the group's global z and reserves a new render queue index for its nested commands.
 */
#include "renderer/CCGroupCommand.h"

#include "base/CCDirector.h"
#include "renderer/CCRenderer.h"

namespace cocos2d {

void GroupCommand::init(float globalZOrder) {
  _globalOrder = globalZOrder;
  _renderQueueID = Director::getInstance()->getRenderer()->createRenderQueue();
}

}  // namespace cocos2d

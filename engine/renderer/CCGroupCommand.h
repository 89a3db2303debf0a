#pragma once

#include "renderer/CCRenderCommand.h"

namespace cocos2d {

// Stands in its parent queue for a render queue of its own: the commands added between
// Renderer::pushGroup(getRenderQueueID()) and popGroup() run where the group command sits.
class GroupCommand : public RenderCommand {
 public:
  GroupCommand() : RenderCommand(Type::GROUP_COMMAND) {}

  // Takes a fresh render queue from the director's renderer.
  void init(float globalZOrder);
  int getRenderQueueID() const { return _renderQueueID; }

 private:
  int _renderQueueID = -1;
};

}  // namespace cocos2d

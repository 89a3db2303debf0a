#pragma once

#include <functional>

#include "renderer/CCRenderCommand.h"

namespace cocos2d {

// Runs `func` when the renderer reaches it, after everything queued before it has been drawn.
class CustomCommand : public RenderCommand {
 public:
  CustomCommand() : RenderCommand(Type::CUSTOM_COMMAND) {}

  void init(float globalZOrder) { _globalOrder = globalZOrder; }
  void execute() const {
    if (func) func();
  }

  std::function<void()> func;
};

}  // namespace cocos2d

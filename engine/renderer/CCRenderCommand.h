#pragma once

namespace cocos2d {

// One entry of the renderer's queue. Commands are owned by the nodes that queue them and must stay
// alive until the renderer has executed them.
class RenderCommand {
 public:
  enum class Type {
    UNKNOWN_COMMAND,
    TRIANGLES_COMMAND,
    CUSTOM_COMMAND,
    GROUP_COMMAND,
  };

  Type getType() const { return _type; }
  // Commands are drawn in three groups: global z below 0, equal to 0, above 0; queue order within a z.
  float getGlobalOrder() const { return _globalOrder; }

 protected:
  explicit RenderCommand(Type type) : _type(type) {}
  virtual ~RenderCommand() = default;

  Type _type;
  float _globalOrder = 0.0f;
};

}  // namespace cocos2d

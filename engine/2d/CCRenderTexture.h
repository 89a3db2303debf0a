#pragma once

#include <functional>
#include <string>

#include "2d/CCNode.h"
#include "platform/CCGL.h"
#include "platform/CCImage.h"
#include "renderer/CCCustomCommand.h"
#include "renderer/CCGroupCommand.h"
#include "renderer/CCTexture2D.h"

namespace cocos2d {

class Sprite;

// An offscreen target: nodes visited between begin() and end() are drawn into its texture when the
// renderer next runs. It shows the texture through its own sprite (flipped, centred on the node).
class RenderTexture : public Node {
 public:
  // w x h points (w x h x content scale pixels), cleared to zero. Null (with a log line) when the texture
  // or its framebuffer cannot be made.
  static RenderTexture* create(int w, int h,
                               Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);

  bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format);

  // Queues the switch to the texture: world points 0..size map onto it one to one.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  // Queues the switch back to the previous framebuffer.
  void end();
  void clear(float r, float g, float b, float a);

  // Queues writing the texture to FileUtils' writable path + `fileName` after what is queued before it has
  // been drawn; PNG by the ".png" extension (rows top-down; alpha dropped unless `isRGBA`). The render
  // texture stays alive until `callback` has run with it and the full path.
  bool saveToFile(const std::string& fileName, bool isRGBA = true,
                  std::function<void(RenderTexture*, const std::string&)> callback = nullptr);
  // The texture's current pixels, read now; rows top-down when `flipImage`. The caller releases it.
  Image* newImage(bool flipImage = true);

  Sprite* getSprite() const { return _sprite; }
  void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }

  // Draws only the sprite: other children are drawn by visiting them between begin() and end().
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 protected:
  RenderTexture() = default;
  ~RenderTexture() override;

  void onBegin();
  void onEnd();
  void onClear();
  void onSaveToFile(const std::string& fullPath, bool isRGBA);
  // Keeps the render texture alive until a queued command that refers to it has run.
  void holdUntilExecuted();
  void releaseAfterExecution();

  GLuint _FBO = 0;
  GLint _oldFBO = 0;
  Texture2D* _texture = nullptr;  // retained
  Sprite* _sprite = nullptr;      // retained, also a child
  bool _keepMatrix = false;
  float _clearColor[4] = {0, 0, 0, 0};
  Mat4 _projectionMatrix;
  Mat4 _transformMatrix;
  Mat4 _oldProjMatrix;
  Mat4 _oldTransMatrix;
  GroupCommand _groupCommand;
  CustomCommand _beginCommand;
  CustomCommand _clearCommand;
  CustomCommand _endCommand;
  CustomCommand _saveToFileCommand;
  std::function<void(RenderTexture*, const std::string&)> _saveFileCallback;
};

}  // namespace cocos2d

/*
 * Renders nodes into a texture through a framebuffer and shows the result with a retained, flipped
 * sprite child. begin, or beginWithClear, records a render group, and end closes it; the nodes a
 * caller visits in between land in that group. The GL work runs later, when the renderer executes
 * the begin, clear, end and save commands. The matrices captured at recording time are loaded when
 * those commands run. Each queued command whose lambda captures this first retains the object, and
 * its callback autoreleases it.
 */
#include "2d/CCRenderTexture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "2d/CCSprite.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/ccMacros.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCRenderer.h"

namespace cocos2d {

// When initialisation fails, the release drops the object's initial reference, which frees it.
RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format) {
  auto* renderTexture = new (std::nothrow) RenderTexture();
  if (renderTexture && renderTexture->initWithWidthAndHeight(w, h, format)) {
    renderTexture->autorelease();
    return renderTexture;
  }
  CC_SAFE_RELEASE(renderTexture);
  return nullptr;
}

RenderTexture::~RenderTexture() {
  CC_SAFE_RELEASE(_sprite);
  CC_SAFE_RELEASE(_texture);
  if (_FBO) glDeleteFramebuffers(1, &_FBO);
}

// The size is given in points and becomes pixels through the content scale factor: 100 x 50 at
// scale 2 makes a 200 x 100 texture. The texture starts zero-filled from a buffer of four bytes
// per pixel. When a later step fails, _texture and _sprite stay set for the destructor to release.
bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format) {
  Director* director = Director::getInstance();
  if (!director->getRenderer()) {
    log("RenderTexture: no GL context");
    return false;
  }
  const float scale = director->getContentScaleFactor();
  const int pixelsWide = int(float(w) * scale);
  const int pixelsHigh = int(float(h) * scale);
  if (pixelsWide <= 0 || pixelsHigh <= 0) {
    log("RenderTexture: invalid size %d x %d", w, h);
    return false;
  }
  const std::vector<unsigned char> zeros(std::size_t(pixelsWide) * std::size_t(pixelsHigh) * 4, 0);
  _texture = new Texture2D();
  if (!_texture->initWithData(zeros.data(), ssize_t(zeros.size()), format, pixelsWide, pixelsHigh,
                              Size(float(pixelsWide), float(pixelsHigh))))
    return false;

  // The current framebuffer binding is saved and restored around the completeness check, so
  // initialisation leaves the caller's binding unchanged.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
  glGenFramebuffers(1, &_FBO);
  glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFBO));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("RenderTexture: could not attach the texture to a framebuffer (0x%04X)", status);
    return false;
  }

  _sprite = Sprite::createWithTexture(_texture);
  if (!_sprite) return false;
  _sprite->retain();
  // GL rows run bottom-up; the sprite shows the texture upright.
  _sprite->setFlippedY(true);
  _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  _sprite->setOpacityModifyRGB(true);
  addChild(_sprite);
  return true;
}

// Pairs with releaseAfterExecution: each command that calls back into this object takes one
// reference here, and its callback gives it back.
void RenderTexture::holdUntilExecuted() {
  retain();
}

// The command that referred to this object may still be executing: the release waits for the pool.
void RenderTexture::releaseAfterExecution() {
  autorelease();
}

void RenderTexture::begin() {
  Director* director = Director::getInstance();
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  _projectionMatrix = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  _transformMatrix = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  if (!_keepMatrix) {
    director->setProjection();
    // Scale the window's projection so that 0..texture size (in points) covers the texture.
    const Size& textureSize = _texture->getContentSizeInPixels();
    const Size windowSize = director->getWinSizeInPixels();
    const float widthRatio = windowSize.width / textureSize.width;
    const float heightRatio = windowSize.height / textureSize.height;
    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                                      1.0f / heightRatio, -1, 1, &orthographic);
    director->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthographic);
    _projectionMatrix = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  }

  // Commands added between pushGroup here and popGroup in end go into this group's own queue, with
  // the begin command first.
  Renderer* renderer = director->getRenderer();
  _groupCommand.init(_globalZOrder);
  renderer->addCommand(&_groupCommand);
  renderer->pushGroup(_groupCommand.getRenderQueueID());
  holdUntilExecuted();
  _beginCommand.init(_globalZOrder);
  _beginCommand.func = [this] { onBegin(); };
  renderer->addCommand(&_beginCommand);
}

// The clear command is queued after the begin command, so it runs once this framebuffer is bound.
// Its colour is read from the members when it executes.
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  _clearColor[0] = r;
  _clearColor[1] = g;
  _clearColor[2] = b;
  _clearColor[3] = a;
  _clearCommand.init(_globalZOrder);
  _clearCommand.func = [this] { onClear(); };
  Director::getInstance()->getRenderer()->addCommand(&_clearCommand);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

// The end command is the group's last entry. Popping both stacks restores the director's matrices
// for the nodes recorded after this one.
void RenderTexture::end() {
  Director* director = Director::getInstance();
  Renderer* renderer = director->getRenderer();
  holdUntilExecuted();
  _endCommand.init(_globalZOrder);
  _endCommand.func = [this] { onEnd(); };
  renderer->addCommand(&_endCommand);
  renderer->popGroup();
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// Runs at execution time. It swaps in the captured matrices, sets the viewport to the texture's
// pixel size and binds this framebuffer, saving each value it replaces for onEnd.
void RenderTexture::onBegin() {
  Director* director = Director::getInstance();
  _oldProjMatrix = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _projectionMatrix);
  _oldTransMatrix = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _transformMatrix);
  const Size& pixels = _texture->getContentSizeInPixels();
  glViewport(0, 0, GLsizei(pixels.width), GLsizei(pixels.height));
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
  releaseAfterExecution();
}

// The previous clear colour is restored so that later clears elsewhere are unaffected.
void RenderTexture::onClear() {
  GLfloat oldClearColor[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, oldClearColor);
  glClearColor(_clearColor[0], _clearColor[1], _clearColor[2], _clearColor[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(oldClearColor[0], oldClearColor[1], oldClearColor[2], oldClearColor[3]);
}

void RenderTexture::onEnd() {
  Director* director = Director::getInstance();
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFBO));
  director->setViewport();
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _oldProjMatrix);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _oldTransMatrix);
  releaseAfterExecution();
}

// The name is lowercased, so ".PNG" also counts, and ".png" anywhere in it passes. Returns true at
// once; the file is written and the callback called only when the queued command runs.
bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find(".png") == std::string::npos) {
    // Only PNG can be written; the engine would fall back to an RGB JPG here.
    log("RenderTexture: only PNG files are supported: %s", fileName.c_str());
    isRGBA = false;
  }
  _saveFileCallback = std::move(callback);
  const std::string fullPath = FileUtils::getInstance()->getWritablePath() + fileName;
  holdUntilExecuted();
  _saveToFileCommand.init(_globalZOrder);
  _saveToFileCommand.func = [this, fullPath, isRGBA] { onSaveToFile(fullPath, isRGBA); };
  Director::getInstance()->getRenderer()->addCommand(&_saveToFileCommand);
  return true;
}

// The callback runs whether or not the image could be read. The second argument to saveToFile is
// the negation of isRGBA.
void RenderTexture::onSaveToFile(const std::string& fullPath, bool isRGBA) {
  if (Image* image = newImage(true)) {
    image->saveToFile(fullPath, !isRGBA);
    image->release();
  }
  if (_saveFileCallback) _saveFileCallback(this, fullPath);
  releaseAfterExecution();
}

// The caller owns the returned image and must release it. Pack alignment 1 makes every row exactly
// width * 4 bytes. The previous framebuffer binding is restored after the read.
Image* RenderTexture::newImage(bool flipImage) {
  const int width = _texture->getPixelsWide();
  const int height = _texture->getPixelsHigh();
  const std::size_t rowBytes = std::size_t(width) * 4;
  std::vector<unsigned char> pixels(rowBytes * std::size_t(height));
  GLint oldFBO = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(oldFBO));
  if (flipImage) {
    // GL returns the bottom row first; images keep the top row first.
    std::vector<unsigned char> row(rowBytes);
    // Swaps rows from both ends toward the middle: with a height of 5, rows 0↔4 and 1↔3 are
    // swapped and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
      unsigned char* a = pixels.data() + std::size_t(top) * rowBytes;
      unsigned char* b = pixels.data() + std::size_t(bottom) * rowBytes;
      std::memcpy(row.data(), a, rowBytes);
      std::memcpy(a, b, rowBytes);
      std::memcpy(b, row.data(), rowBytes);
    }
  }
  auto* image = new Image();
  if (!image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8)) {
    image->release();
    return nullptr;
  }
  return image;
}

// Only the sprite is visited, so other children are not drawn. The modelview stack is pushed and
// popped so the director's state is unchanged afterwards.
void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  Director* director = Director::getInstance();
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
  _sprite->visit(renderer, _modelViewTransform, flags);
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

}  // namespace cocos2d

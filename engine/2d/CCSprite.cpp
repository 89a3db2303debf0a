/*
 * Creates sprites through one create pattern and keeps each sprite's single quad in step with its
 * texture, rectangle, flips and colour. The init methods funnel into initWithTexture(texture,
 * rect). That method resets the display state, picks the default shader, then runs setTexture,
 * setTextureRect and updateColor. setTextureRect writes the quad's corner positions from the
 * content size and the frame offset, then calls setTextureCoords for the texture coordinates;
 * flipping re-runs it. draw() only queues a triangles command over the prebuilt quad, so each
 * setter must already have written _quad.
 */
#include "2d/CCSprite.h"

#include <new>

#include "2d/CCSpriteFrame.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/ccMacros.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

namespace cocos2d {
namespace {

// Cache key under which the shared 2x2 white texture is stored and later found again.
constexpr const char* kWhiteTextureKey = "/cc_2x2_white_image";

// The texture of an empty sprite: 2x2 white pixels, shared through the texture cache.
Texture2D* whiteTexture() {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  // Without a texture cache there is no white texture. setTexture(nullptr) then keeps a null
  // texture, and draw() skips the sprite.
  if (!cache) return nullptr;
  if (Texture2D* texture = cache->getTextureForKey(kWhiteTextureKey)) return texture;
  // Sixteen bytes: 2x2 pixels at four 8-bit channels each, all 255.
  const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
  auto* image = new Image();
  Texture2D* texture = nullptr;
  if (image->initWithRawData(pixels, sizeof pixels, 2, 2, 8))
    texture = cache->addImage(image, kWhiteTextureKey);
  // Released on both the success and failure paths, after addImage has used it.
  image->release();
  return texture;
}

// The engine's create pattern: autoreleased on success, gone and null on failure.
template <typename Init>
Sprite* make(Sprite* sprite, Init init) {
  if (!sprite) return nullptr;
  // On failure, release() drops the reference taken by new; a failed nothrow allocation already
  // returned null above.
  if (!init(sprite)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

}  // namespace

Sprite* Sprite::create() {
  return make(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

// Capturing by reference is sound because make() runs the init before returning.
Sprite* Sprite::create(const std::string& filename) {
  return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) {
  return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName) {
  return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
}

Sprite::Sprite() {
  _quad = V3F_C4B_T2F_Quad();
}

// Balances the retain taken in setTexture.
Sprite::~Sprite() {
  CC_SAFE_RELEASE(_texture);
}

// An empty sprite: setTexture(nullptr) selects the white texture, and the zero rectangle gives a
// zero-size quad.
bool Sprite::init() {
  return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& filename) {
  // An empty name fails without a log line.
  if (filename.empty()) return false;
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
  if (!texture) {
    log("Sprite: cannot load %s", filename.c_str());
    return false;
  }
  return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  Rect rect;
  // With no texture the rectangle stays empty, so the content size is zero.
  if (texture) rect.size = texture->getContentSize();
  return initWithTexture(texture, rect);
}

// Flips and the frame offset are cleared before setTextureRect reads them, so a re-init inherits
// neither.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  _opacityModifyRGB = true;
  _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  _flippedX = _flippedY = false;
  _unflippedOffsetPositionFromCenter = Vec2::ZERO;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _quad = V3F_C4B_T2F_Quad();
  // An existing program state is kept, so a custom shader survives a re-init.
  if (!_glProgramState)
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  // setTexture runs updateBlendFunc, which overrides the blend and opacity flag set above when the
  // texture is not premultiplied.
  setTexture(texture);
  setTextureRect(rect);
  // Called unconditionally because setOpacityModifyRGB refreshes colours only on a change, and the
  // quad colours were just zeroed.
  updateColor();
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
  if (!spriteFrame) return false;
  // initWithTexture cleared the offset. setSpriteFrame therefore reapplies the frame's offset,
  // rotation and original size; its setTexture call is skipped because the texture already
  // matches.
  if (!initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect())) return false;
  setSpriteFrame(spriteFrame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
  if (!frame) {
    log("Sprite: no sprite frame named %s", spriteFrameName.c_str());
    return false;
  }
  return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
  if (!spriteFrame) return;
  // Stored before setTextureRect, which reads it to place the quad.
  _unflippedOffsetPositionFromCenter = spriteFrame->getOffset();
  if (spriteFrame->getTexture() != _texture) setTexture(spriteFrame->getTexture());
  setTextureRect(spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& spriteFrameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
  if (!frame) {
    log("Sprite: no sprite frame named %s", spriteFrameName.c_str());
    return;
  }
  setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
  // Rebuilt from the current state on each call, so the result is a new autoreleased frame; the
  // content size stands in as the original size.
  return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                        _contentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Compares only the texture pointer, the rectangle and the offset.
  return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect) &&
         frame->getOffset().equals(_unflippedOffsetPositionFromCenter);
}

void Sprite::setTexture(const std::string& filename) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
  if (!texture) {
    log("Sprite: cannot load %s", filename.c_str());
    return;
  }
  // A failed load above leaves the sprite unchanged. Here the rectangle covers the whole texture
  // and rotation is reset, but the stored frame offset still shifts the quad.
  setTexture(texture);
  setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
  // Null becomes the white texture, which is itself null when there is no texture cache.
  if (!texture) texture = whiteTexture();
  if (texture != _texture) {
    // The new texture is retained before the old one is released; re-setting the same texture
    // touches neither.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
  }
  updateBlendFunc();
}

void Sprite::updateBlendFunc() {
  // A null texture counts as not premultiplied.
  if (!_texture || !_texture->hasPremultipliedAlpha()) {
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setOpacityModifyRGB(false);
  } else {
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    setOpacityModifyRGB(true);
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  _rectRotated = rotated;
  // The content size must be set first: the offset below is computed from it.
  setContentSize(untrimmedSize);
  _rect = rect;
  // Coordinates come first because they read _rectRotated, which was set above.
  setTextureCoords(rect);
  // A trimmed frame keeps its place in the untrimmed image; flipping mirrors that place too.
  Vec2 offset = _unflippedOffsetPositionFromCenter;
  if (_flippedX) offset.x = -offset.x;
  if (_flippedY) offset.y = -offset.y;
  // Example: original size 100x80, rect 60x40, offset (5,-3) give x = 5 + (100-60)/2 = 25 and y =
  // -3 + (80-40)/2 = 17. The quad then spans (25,17) to (85,57); with flippedX, x becomes 15.
  _offsetPosition.x = offset.x + (_contentSize.width - rect.size.width) / 2;
  _offsetPosition.y = offset.y + (_contentSize.height - rect.size.height) / 2;
  const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
  const float x2 = x1 + rect.size.width, y2 = y1 + rect.size.height;
  _quad.bl.vertices = Vec3(x1, y1, 0);
  _quad.br.vertices = Vec3(x2, y1, 0);
  _quad.tl.vertices = Vec3(x1, y2, 0);
  _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rect) {
  // Without a texture, the coordinates keep their earlier values.
  if (!_texture) return;
  // The rectangle is in points; texture coordinates count pixels.
  const float scale = Director::getInstance()->getContentScaleFactor();
  const float atlasWidth = float(_texture->getPixelsWide());
  const float atlasHeight = float(_texture->getPixelsHigh());
  if (_rectRotated) {
    // Stored turned a quarter clockwise: the rectangle's width runs down the atlas.
    float left = rect.origin.x * scale / atlasWidth;
    float right = (rect.origin.x + rect.size.height) * scale / atlasWidth;
    float top = rect.origin.y * scale / atlasHeight;
    float bottom = (rect.origin.y + rect.size.width) * scale / atlasHeight;
    // The sprite's horizontal axis runs down the atlas, so a horizontal flip swaps top and bottom.
    if (_flippedX) std::swap(top, bottom);
    if (_flippedY) std::swap(left, right);
    _quad.bl.texCoords = Tex2F(left, top);
    _quad.br.texCoords = Tex2F(left, bottom);
    _quad.tl.texCoords = Tex2F(right, top);
    _quad.tr.texCoords = Tex2F(right, bottom);
    return;
  }
  float left = rect.origin.x * scale / atlasWidth;
  float right = (rect.origin.x + rect.size.width) * scale / atlasWidth;
  float top = rect.origin.y * scale / atlasHeight;
  float bottom = (rect.origin.y + rect.size.height) * scale / atlasHeight;
  if (_flippedX) std::swap(left, right);
  if (_flippedY) std::swap(top, bottom);
  // rect.origin.y counts down from the atlas top, so `top` is the smaller coordinate and the lower
  // corners take `bottom`.
  _quad.bl.texCoords = Tex2F(left, bottom);
  _quad.br.texCoords = Tex2F(right, bottom);
  _quad.tl.texCoords = Tex2F(left, top);
  _quad.tr.texCoords = Tex2F(right, top);
}

void Sprite::setFlippedX(bool flippedX) {
  if (_flippedX == flippedX) return;
  _flippedX = flippedX;
  // Reapplying the same rectangle mirrors both the offset and the texture coordinates.
  setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setFlippedY(bool flippedY) {
  if (_flippedY == flippedY) return;
  _flippedY = flippedY;
  setTextureRect(_rect, _rectRotated, _contentSize);
}

void Sprite::setOpacityModifyRGB(bool modify) {
  // Returns early on no change; callers that need a refresh call updateColor directly.
  if (_opacityModifyRGB == modify) return;
  _opacityModifyRGB = modify;
  updateColor();
}

void Sprite::updateColor() {
  Color4B color(_displayedColor, _displayedOpacity);
  if (_opacityModifyRGB) {
    // Example: colour (200,100,50) at opacity 128 becomes (100,50,25), since 200*128/255 = 100.4
    // truncates to 100.
    color.r = GLubyte(color.r * _displayedOpacity / 255.0f);
    color.g = GLubyte(color.g * _displayedOpacity / 255.0f);
    color.b = GLubyte(color.b * _displayedOpacity / 255.0f);
  }
  // All four corners share one colour.
  _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
  // With no renderer, texture or program state, nothing is queued for this frame.
  if (!renderer || !_texture || !_glProgramState) return;
  // _polyInfo points into _quad, so the command draws what the setters last wrote. The command and
  // its triangles are members, so the pointers the renderer receives stay valid while the sprite
  // lives.
  _trianglesCommand.init(_globalZOrder, _texture->getName(), _glProgramState, _blendFunc, _polyInfo, transform);
  renderer->addCommand(&_trianglesCommand);
}

}  // namespace cocos2d

/*
 * Builds and draws the quads of a Scale9Sprite. A retained sprite supplies the texture, and
 * updateWithSprite stores the texture rectangle, its rotation and the cap insets, then resets the
 * content size to the rectangle. Every setter that changes the geometry (cap insets, rendering
 * type, flips, content size) rebuilds the vertex and index arrays through updateQuads, which ends
 * by applying the displayed colour through updateColor. draw only submits those arrays as one
 * triangles command, so nothing is drawn until a sprite with a texture and a non-empty rectangle
 * has been given.
 */
#include "ui/UIScale9Sprite.h"

#include <algorithm>
#include <new>

#include "2d/CCSprite.h"
#include "2d/CCSpriteFrame.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCDirector.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

namespace cocos2d::ui {

Scale9Sprite* Scale9Sprite::create() {
  auto* sprite = new (std::nothrow) Scale9Sprite();
  if (sprite && sprite->init()) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

// Releases the sprite that updateWithSprite retained; the macro accepts null.
Scale9Sprite::~Scale9Sprite() { CC_SAFE_RELEASE(_scale9Image); }

bool Scale9Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

Texture2D* Scale9Sprite::getTexture() const { return _scale9Image ? _scale9Image->getTexture() : nullptr; }

bool Scale9Sprite::initWithFile(const std::string& file) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  // An empty file name or a missing texture cache gives false before any state has changed.
  Texture2D* texture = cache && !file.empty() ? cache->addImage(file) : nullptr;
  if (!texture) return false;
  Sprite* sprite = Sprite::createWithTexture(texture);
  // The rectangle covers the whole texture in points and keeps whatever cap insets were set
  // before.
  return sprite && updateWithSprite(sprite, Rect(Vec2::ZERO, texture->getContentSize()), false, _capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& spriteFrameName) {
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName));
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
  if (!spriteFrame || !spriteFrame->getTexture()) return false;
  Sprite* sprite = Sprite::createWithSpriteFrame(spriteFrame);
  // The frame's own rectangle and rotation are used, so an atlas frame draws only its own region.
  return sprite && updateWithSprite(sprite, spriteFrame->getRect(), spriteFrame->isRotated(), _capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
  if (!sprite) return false;
  // Inside a pixel-exact layout load the texture keeps nearest-neighbour filtering for every later user.
  if (Texture2D* texture = sprite->getTexture(); texture && CSLoader::getInstance()->isAliasTexture()) {
    texture->setAliasTexParameters();
  }
  // Retaining the new sprite before releasing the old one keeps it alive when the same sprite is
  // passed again.
  CC_SAFE_RETAIN(sprite);
  CC_SAFE_RELEASE(_scale9Image);
  _scale9Image = sprite;
  _rect = rect;
  _rotated = rotated;
  _capInsets = capInsets;
  _originalSize = rect.size;
  // A program state set earlier is kept; only the first sprite supplies one.
  if (_glProgramState == nullptr) setGLProgramState(sprite->getGLProgramState());
  _blendFunc = sprite->getBlendFunc();
  // Node's setter is called directly so the quads are built once, on the next line, after every
  // field above is in place.
  Node::setContentSize(rect.size);
  updateQuads();
  return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  _capInsets = capInsets;
  updateQuads();
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
  setRenderingType(enabled ? RenderingType::SLICE : RenderingType::SIMPLE);
}

void Scale9Sprite::setRenderingType(RenderingType type) {
  if (_renderingType == type) return;
  _renderingType = type;
  updateQuads();
}

void Scale9Sprite::setFlippedX(bool flippedX) {
  if (_flippedX == flippedX) return;
  _flippedX = flippedX;
  updateQuads();
}

void Scale9Sprite::setFlippedY(bool flippedY) {
  if (_flippedY == flippedY) return;
  _flippedY = flippedY;
  updateQuads();
}

void Scale9Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  updateQuads();
}

void Scale9Sprite::updateQuads() {
  _vertices.clear();
  _indices.clear();
  Texture2D* texture = getTexture();
  // With no texture or an empty rectangle the arrays stay empty, and draw then submits nothing.
  if (!texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;

  const float w = _rect.size.width, h = _rect.size.height;
  // Columns and rows of the rectangle, from its top-left corner (texture space runs downwards).
  float cols[4] = {0, w / 3, 2 * w / 3, w};
  float rows[4] = {0, h / 3, 2 * h / 3, h};
  // Insets are clamped into the rectangle: with w = 60, origin.x 10 and width 100 the columns are
  // 0, 10, 60, 60, leaving a right cap of zero width.
  if (!_capInsets.equals(Rect::ZERO)) {
    cols[1] = std::clamp(_capInsets.origin.x, 0.f, w);
    cols[2] = std::clamp(_capInsets.origin.x + _capInsets.size.width, cols[1], w);
    rows[1] = std::clamp(_capInsets.origin.y, 0.f, h);
    rows[2] = std::clamp(_capInsets.origin.y + _capInsets.size.height, rows[1], h);
  }
  const int slices = _renderingType == RenderingType::SLICE ? 3 : 1;
  // Simple mode uses one slice whose only column and row span the whole rectangle.
  if (slices == 1) {
    cols[1] = w;
    rows[1] = h;
  }

  // Where the columns and rows land in the node, bottom-up; caps that do not fit shrink alike.
  const auto place = [](float size, float lowCap, float highCap, float out[4]) {
    const float caps = lowCap + highCap;
    // Example: size 30 with caps 20 and 20 gives fit 0.75 and out 0, 15, 15, 30, so the centre
    // shrinks to zero width.
    const float fit = caps > size && caps > 0 ? size / caps : 1.f;
    out[0] = 0;
    out[1] = lowCap * fit;
    out[2] = size - highCap * fit;
    out[3] = size;
  };
  float xs[4], ys[4];
  if (slices == 3) {
    place(_contentSize.width, cols[1], w - cols[2], xs);
    // Node y runs bottom-up, so the low cap is the texture's bottom cap, h - rows[2], and the high
    // cap is the top cap rows[1].
    place(_contentSize.height, h - rows[2], rows[1], ys);
  } else {
    xs[0] = ys[0] = 0;
    xs[1] = _contentSize.width;
    ys[1] = _contentSize.height;
  }

  // The rectangle is in points; the content scale factor turns it into pixels, so dividing by the
  // texture's pixel size gives coordinates from 0 to 1.
  const float scale = Director::getInstance()->getContentScaleFactor();
  const float atlasW = float(texture->getPixelsWide()), atlasH = float(texture->getPixelsHigh());
  // A point of the rectangle (s from its left, t from its top) in texture coordinates; an atlas stores a
  // rotated rectangle turned a quarter clockwise.
  const auto tex = [&](float s, float t) {
    const float x = _rotated ? _rect.origin.x + (h - t) : _rect.origin.x + s;
    const float y = _rotated ? _rect.origin.y + s : _rect.origin.y + t;
    return Tex2F(x * scale / atlasW, y * scale / atlasH);
  };
  // Flips mirror only vertex positions within the content size; texture coordinates are unchanged.
  const auto vertexX = [&](float x) { return _flippedX ? _contentSize.width - x : x; };
  const auto vertexY = [&](float y) { return _flippedY ? _contentSize.height - y : y; };

  for (int row = 0; row < slices; ++row) {      // bottom-up in the node
    const int texRow = slices - 1 - row;         // top-down in the texture
    for (int col = 0; col < slices; ++col) {
      // There are at most nine quads, which is 36 vertices, so the index fits an unsigned short.
      const auto base = static_cast<unsigned short>(_vertices.size());
      const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
      const float s0 = cols[col], s1 = cols[col + 1];
      const float tTop = rows[texRow], tBottom = rows[texRow + 1];
      // The bottom vertices take tBottom, the larger t, because texture rows run downwards.
      _vertices.push_back({Vec3(vertexX(x0), vertexY(y0), 0), Color4B::WHITE, tex(s0, tBottom)});
      _vertices.push_back({Vec3(vertexX(x1), vertexY(y0), 0), Color4B::WHITE, tex(s1, tBottom)});
      _vertices.push_back({Vec3(vertexX(x0), vertexY(y1), 0), Color4B::WHITE, tex(s0, tTop)});
      _vertices.push_back({Vec3(vertexX(x1), vertexY(y1), 0), Color4B::WHITE, tex(s1, tTop)});
      // The two triangles are bottom-left, bottom-right, top-left and top-right, top-left,
      // bottom-right.
      for (unsigned short i : {0, 1, 2, 3, 2, 1}) _indices.push_back(static_cast<unsigned short>(base + i));
    }
  }
  // The vertices were pushed white; this applies the displayed colour and opacity to all of them.
  updateColor();
}

void Scale9Sprite::updateColor() {
  Color4B color(_displayedColor, _displayedOpacity);
  Texture2D* texture = getTexture();
  // A premultiplied texture needs its RGB scaled by opacity as well: red 200 at opacity 128
  // becomes 100.
  if (texture && texture->hasPremultipliedAlpha()) {
    color.r = GLubyte(color.r * _displayedOpacity / 255.0f);
    color.g = GLubyte(color.g * _displayedOpacity / 255.0f);
    color.b = GLubyte(color.b * _displayedOpacity / 255.0f);
  }
  for (V3F_C4B_T2F& vertex : _vertices) vertex.colors = color;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
  Texture2D* texture = getTexture();
  if (!renderer || !texture || !_glProgramState || _vertices.empty()) return;
  const TrianglesCommand::Triangles triangles{_vertices.data(), _indices.data(), static_cast<int>(_vertices.size()),
                                              static_cast<int>(_indices.size())};
  // The command is a member, so it stays valid after draw returns, until the renderer processes
  // it.
  _command.init(_globalZOrder, texture->getName(), _glProgramState, _blendFunc, triangles, transform);
  renderer->addCommand(&_command);
}

}  // namespace cocos2d::ui

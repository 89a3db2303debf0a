#pragma once

#include <string>

#include "2d/CCNode.h"
#include "base/ccTypes.h"
#include "renderer/CCTrianglesCommand.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// A textured quad: a rectangle of a texture, drawn with the node's displayed colour and opacity.
// Anchor (0.5, 0.5); content size = the rectangle in points.
class Sprite : public Node {
 public:
  // An empty sprite (no rectangle, nothing drawn).
  static Sprite* create();
  // The whole image; null (with a log line) when the file is missing or unreadable or no GL is attached.
  static Sprite* create(const std::string& filename);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
  // Null (with a log line) when the sprite-frame cache has no frame of that name.
  static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);

  bool init() override;
  bool initWithFile(const std::string& filename);
  // The whole texture; the anchor returns to the centre.
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithSpriteFrame(SpriteFrame* spriteFrame);
  bool initWithSpriteFrameName(const std::string& spriteFrameName);

  // Null selects the engine's white texture. The blending follows the texture's premultiplied alpha.
  void setTexture(Texture2D* texture);
  // Loads the image through the texture cache and shows all of it.
  void setTexture(const std::string& filename);
  Texture2D* getTexture() const { return _texture; }
  // The part of the texture shown, in points; it becomes the content size.
  void setTextureRect(const Rect& rect);
  // A rectangle stored turned a quarter clockwise when `rotated`, placed in a content area of
  // `untrimmedSize` at the offset of the last sprite frame.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return _rect; }
  bool isTextureRectRotated() const { return _rectRotated; }
  // Where the rectangle's lower-left corner sits in the content area.
  const Vec2& getOffsetPosition() const { return _offsetPosition; }

  // Shows the frame: its texture, rectangle, rotation, and its trimmed offset in its original size.
  void setSpriteFrame(SpriteFrame* spriteFrame);
  // A name the sprite-frame cache does not know changes nothing (with a log line).
  void setSpriteFrame(const std::string& spriteFrameName);
  // A new frame of what the sprite shows.
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(SpriteFrame* frame) const;

  void setFlippedX(bool flippedX);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flippedY);
  bool isFlippedY() const { return _flippedY; }

  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  // With premultiplied textures the vertex colour's RGB is scaled by the opacity.
  void setOpacityModifyRGB(bool modify) override;
  bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

  const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  Sprite();
  ~Sprite() override;

  void updateColor() override;
  void updateBlendFunc();
  void setTextureCoords(const Rect& rect);

  // Drawing data first, next to the node's per-frame fields.
  Texture2D* _texture = nullptr;  // retained
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  V3F_C4B_T2F_Quad _quad;
  unsigned short _indices[6] = {0, 1, 2, 3, 2, 1};
  // The quad as the command's triangles; set once, so that draw() hands over a settled struct.
  TrianglesCommand::Triangles _polyInfo{&_quad.tl, _indices, 4, 6};
  TrianglesCommand _trianglesCommand;
  Rect _rect;
  bool _rectRotated = false;
  Vec2 _offsetPosition;
  Vec2 _unflippedOffsetPositionFromCenter;
  bool _opacityModifyRGB = true;
  bool _flippedX = false;
  bool _flippedY = false;
};

}  // namespace cocos2d

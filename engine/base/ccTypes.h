#pragma once

#include <GLES2/gl2.h>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

struct Color4B;
struct Color4F;

// RGB colour, one byte per channel.
struct Color3B {
  constexpr Color3B() = default;
  constexpr Color3B(GLubyte red, GLubyte green, GLubyte blue) : r(red), g(green), b(blue) {}
  explicit Color3B(const Color4B& color);
  explicit Color3B(const Color4F& color);

  bool operator==(const Color3B& right) const { return r == right.r && g == right.g && b == right.b; }
  bool operator!=(const Color3B& right) const { return !(*this == right); }
  bool equals(const Color3B& other) const { return *this == other; }

  GLubyte r = 0;
  GLubyte g = 0;
  GLubyte b = 0;

  static const Color3B WHITE;
  static const Color3B YELLOW;
  static const Color3B BLUE;
  static const Color3B GREEN;
  static const Color3B RED;
  static const Color3B MAGENTA;
  static const Color3B BLACK;
  static const Color3B ORANGE;
  static const Color3B GRAY;
};

// RGBA colour, one byte per channel.
struct Color4B {
  constexpr Color4B() = default;
  constexpr Color4B(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  explicit constexpr Color4B(const Color3B& color, GLubyte alpha = 255)
      : r(color.r), g(color.g), b(color.b), a(alpha) {}
  explicit Color4B(const Color4F& color);

  bool operator==(const Color4B& right) const {
    return r == right.r && g == right.g && b == right.b && a == right.a;
  }
  bool operator!=(const Color4B& right) const { return !(*this == right); }

  GLubyte r = 0;
  GLubyte g = 0;
  GLubyte b = 0;
  GLubyte a = 0;

  static const Color4B WHITE;
  static const Color4B YELLOW;
  static const Color4B BLUE;
  static const Color4B GREEN;
  static const Color4B RED;
  static const Color4B MAGENTA;
  static const Color4B BLACK;
  static const Color4B ORANGE;
  static const Color4B GRAY;
};

// RGBA colour, a float in [0, 1] per channel.
struct Color4F {
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  explicit Color4F(const Color3B& color, float alpha = 1.0f);
  explicit Color4F(const Color4B& color);

  bool operator==(const Color4F& right) const {
    return r == right.r && g == right.g && b == right.b && a == right.a;
  }
  bool operator!=(const Color4F& right) const { return !(*this == right); }
  bool equals(const Color4F& other) const { return *this == other; }

  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  static const Color4F WHITE;
  static const Color4F YELLOW;
  static const Color4F BLUE;
  static const Color4F GREEN;
  static const Color4F RED;
  static const Color4F MAGENTA;
  static const Color4F BLACK;
  static const Color4F ORANGE;
  static const Color4F GRAY;
};

// Texture coordinates of one vertex.
struct Tex2F
{
    constexpr Tex2F() = default;
    constexpr Tex2F(float u_, float v_) : u(u_), v(v_) {}
    float u = 0.0f;
    float v = 0.0f;
};

// One vertex of the batched 2D geometry: position, colour, texture coordinates (24 bytes, no padding).
struct V3F_C4B_T2F
{
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// The four corners of a sprite: top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad
{
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

// Source and destination factors of glBlendFunc.
struct BlendFunc
{
    GLenum src;
    GLenum dst;

    static const BlendFunc DISABLE;                // GL_ONE, GL_ZERO
    static const BlendFunc ALPHA_PREMULTIPLIED;    // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;               // GL_SRC_ALPHA, GL_ONE

    bool operator==(const BlendFunc& a) const { return src == a.src && dst == a.dst; }
    bool operator!=(const BlendFunc& a) const { return !(*this == a); }
};

// Alignment of text lines inside a label's area.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// One vertex of the draw node's geometry: position, colour, texture coordinates.
struct V2F_C4B_T2F
{
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

}  // namespace cocos2d

/*
 * Defines the conversions between byte and float colour channels, plus the named colour and blend
 * constants. Byte to float divides by 255; float to byte truncates c * 255.
 */
#include "base/ccTypes.h"

namespace cocos2d {

// Float channels become bytes by truncating c * 255, as the engine converts them.
Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

// Truncation, not rounding: 0.5 gives 127 (127.5 cut down), which is why Color4F::ORANGE converts
// to the 127 of the byte ORANGE.
Color3B::Color3B(const Color4F& color)
    : r(static_cast<GLubyte>(color.r * 255)),
      g(static_cast<GLubyte>(color.g * 255)),
      b(static_cast<GLubyte>(color.b * 255)) {}

// Alpha is truncated the same way as the colour channels, so 1.0 gives 255.
Color4B::Color4B(const Color4F& color)
    : r(static_cast<GLubyte>(color.r * 255)),
      g(static_cast<GLubyte>(color.g * 255)),
      b(static_cast<GLubyte>(color.b * 255)),
      a(static_cast<GLubyte>(color.a * 255)) {}

// Alpha is passed separately as a float and is not scaled.
Color4F::Color4F(const Color3B& color, float alpha)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}

// 255 maps to exactly 1.0 and 0 to 0.0.
Color4F::Color4F(const Color4B& color)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::YELLOW(1, 1, 0, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::MAGENTA(1, 0, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
const Color4F Color4F::ORANGE(1, 0.5f, 0, 1);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

// DISABLE takes the source as it is and ignores the destination, so it overwrites.
// ALPHA_PREMULTIPLIED adds the source to the destination scaled by one minus source alpha.
// ADDITIVE adds the alpha-scaled source on top of the destination.
const BlendFunc BlendFunc::DISABLE = {GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {GL_SRC_ALPHA, GL_ONE};

}  // namespace cocos2d

/*
 * Parses the text forms "{x,y}" and "{{x,y},{w,h}}" into points, sizes and rectangles, and gives
 * zero values for text that does not match. pairFromString makes the strict two-number check.
 * RectFromString splits its outer braces into a point part and a size part and passes each one to
 * pairFromString.
 */
#include "deprecated/CCNS.h"

#include "base/ccAtof.h"

namespace cocos2d {
namespace {

// The two numbers of "{a,b}", or false for any other form.
bool pairFromString(const std::string& text, float& a, float& b) {
  const size_t open = text.find('{');
  const size_t close = text.find('}');
  // Text before the first "{" or after the first "}" is ignored, so "p{1,2}q" reads as (1, 2).
  if (open == std::string::npos || close == std::string::npos || open > close) return false;
  const std::string inside = text.substr(open + 1, close - open - 1);
  const size_t comma = inside.find(',');
  if (inside.find('{') != std::string::npos || comma == std::string::npos ||
      inside.find(',', comma + 1) != std::string::npos || comma == 0 || comma + 1 == inside.size())
    return false;
  a = static_cast<float>(utils::atof(inside.substr(0, comma).c_str()));
  b = static_cast<float>(utils::atof(inside.substr(comma + 1).c_str()));
  return true;
}

}  // namespace

Vec2 PointFromString(const std::string& text) {
  float x = 0, y = 0;
  return pairFromString(text, x, y) ? Vec2(x, y) : Vec2::ZERO;
}

Size SizeFromString(const std::string& text) {
  float width = 0, height = 0;
  return pairFromString(text, width, height) ? Size(width, height) : Size::ZERO;
}

Rect RectFromString(const std::string& text) {
  const size_t open = text.find('{');
  // The last "}" closes the outer pair.
  const size_t close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || open >= close) return Rect::ZERO;
  const std::string inside = text.substr(open + 1, close - open - 1);
  // The first inner "}" ends the point. Trace "{{1,2},{3,4}}": inside is "{1,2},{3,4}", pointEnd
  // is 4, so the point is "{1,2}" and the size is "{3,4}".
  const size_t pointEnd = inside.find('}');
  if (inside.empty() || inside[0] != '{' || pointEnd == std::string::npos || pointEnd + 1 >= inside.size() ||
      inside[pointEnd + 1] != ',')
    return Rect::ZERO;
  const std::string size = inside.substr(pointEnd + 2);
  if (size.empty() || size.front() != '{' || size.back() != '}') return Rect::ZERO;
  float x = 0, y = 0, width = 0, height = 0;
  if (!pairFromString(inside.substr(0, pointEnd + 1), x, y) || !pairFromString(size, width, height))
    return Rect::ZERO;
  return Rect(x, y, width, height);
}

}  // namespace cocos2d

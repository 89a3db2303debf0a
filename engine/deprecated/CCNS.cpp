#include "deprecated/CCNS.h"

#include "base/ccAtof.h"

namespace cocos2d {

Vec2 PointFromString(const std::string& text) {
  const size_t open = text.find('{');
  const size_t close = text.find('}');
  if (open == std::string::npos || close == std::string::npos || open > close) return Vec2::ZERO;
  const std::string inside = text.substr(open + 1, close - open - 1);
  const size_t comma = inside.find(',');
  if (inside.find('{') != std::string::npos || comma == std::string::npos ||
      inside.find(',', comma + 1) != std::string::npos || comma == 0 || comma + 1 == inside.size())
    return Vec2::ZERO;
  return Vec2(static_cast<float>(utils::atof(inside.substr(0, comma).c_str())),
              static_cast<float>(utils::atof(inside.substr(comma + 1).c_str())));
}

}  // namespace cocos2d

#pragma once

#include <string>

#include "math/CCGeometry.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace util {

// Renders a node into an offscreen render texture and saves it as a PNG in the engine's writable
// folder once the frame has been drawn. Script value struct "Util.ScreenShot" (1 byte, no state).
class ScreenShot {
public:
  static constexpr const char* kDefaultFile = "screenshot.png";

  // The running scene into kDefaultFile.
  void shot() const;
  // The running scene, the window's size around its centre.
  void shot(const std::string& fileName) const;
  void shot(cocos2d::Node* node, const std::string& fileName) const;
  void shot(const cocos2d::Size& size, const cocos2d::Vec2& position, const std::string& fileName) const;
  // A size x size capture centred on the scene point `position`: the node is moved by
  // position - size / 2 so that the point lands at the texture's centre, and keeps that position.
  // Nothing happens without a node or when the render texture cannot be made.
  void shot(const cocos2d::Size& size, const cocos2d::Vec2& position, cocos2d::Node* node,
            const std::string& fileName) const;
};

}  // namespace util

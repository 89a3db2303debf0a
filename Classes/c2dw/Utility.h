#pragma once

#include <string>

namespace cocos2d {
class Node;
}

namespace c2dw {

// Node lookups for scripts and natives. A null node finds nothing.
class Utility {
public:
  Utility() = delete;

  // The first node below `node` that the engine's name search (cocos2d::utils::findChildren) matches;
  // null when none.
  static cocos2d::Node* FindChildrenNode(const cocos2d::Node* node, const char* name);
  static cocos2d::Node* FindChildNode(const cocos2d::Node* node, const std::string& name);
  // The node's X scale as a length in design units (x 25); 0 for a null node.
  static float CSNodeScaleXToPixel(const cocos2d::Node* node);
  // The same for the named node below `node`; 0 (and a log line) when the name matches nothing.
  static float CSNodeScaleXToPixel(const cocos2d::Node* node, const char* name);
};

}  // namespace c2dw

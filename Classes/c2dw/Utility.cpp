/*
 * Wraps the engine's name search so that only its first match is returned, and converts a node's X
 * scale to design units with a fixed factor of 25.
 */
#include "c2dw/Utility.h"

#include "2d/CCNode.h"
#include "base/CCConsole.h"
#include "base/ccUtils.h"

namespace c2dw {

namespace {
// A scale of 1 maps to 25 units, so a scale of 2.5 gives 62.5.
constexpr float kScaleToPixel = 25.0f;
}

cocos2d::Node* Utility::FindChildrenNode(const cocos2d::Node* node, const char* name) {
  // A null name is searched as the empty string.
  return FindChildNode(node, name ? std::string(name) : std::string());
}

cocos2d::Node* Utility::FindChildNode(const cocos2d::Node* node, const std::string& name) {
  if (!node) return nullptr;
  const std::vector<cocos2d::Node*> found = cocos2d::utils::findChildren(*node, name);
  return found.empty() ? nullptr : found.front();
}

float Utility::CSNodeScaleXToPixel(const cocos2d::Node* node) {
  return node ? node->getScaleX() * kScaleToPixel : 0.0f;
}

float Utility::CSNodeScaleXToPixel(const cocos2d::Node* node, const char* name) {
  const cocos2d::Node* named = FindChildrenNode(node, name);
  if (!named) {
    cocos2d::log("C2dw.Utility: no node named \"%s\"", name ? name : "");
    return 0.0f;
  }
  return CSNodeScaleXToPixel(named);
}

}  // namespace c2dw

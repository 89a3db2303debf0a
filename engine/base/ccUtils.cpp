/*
 * Provides the engine's millisecond clock, which a caller-set function can replace, and searches
 * for nodes by name or tag. A search first checks the node's direct children, then recurses into
 * each child in stored order. A child's whole subtree is searched before the next child's subtree.
 */
#include "base/ccUtils.h"

#include <chrono>

#include "2d/CCNode.h"

namespace cocos2d::utils {
namespace {

// A function-local static, so the source exists before its first use, whatever the order of static
// initialization.
std::function<long long()>& timeSource() {
  static std::function<long long()> source;
  return source;
}

}  // namespace

long long getTimeInMilliseconds() {
  if (const auto& source = timeSource()) return source();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void setTimeInMillisecondsSource(std::function<long long()> source) { timeSource() = std::move(source); }

std::vector<Node*> findChildren(const Node& node, const std::string& name) {
  std::vector<Node*> found;
  node.enumerateChildren(name, [&found](Node* child) {
    found.push_back(child);
    // Returning false lets the enumeration go on, so every match is collected.
    return false;
  });
  return found;
}

Node* findChild(Node* levelRoot, const std::string& name) {
  if (levelRoot == nullptr || name.empty()) return nullptr;
  if (Node* target = levelRoot->getChildByName(name)) return target;
  for (Node* child : levelRoot->getChildren())
    if (Node* target = findChild(child, name)) return target;
  return nullptr;
}

Node* findChild(Node* levelRoot, int tag) {
  // A tag of -1 is never searched for and gives nullptr at once.
  if (levelRoot == nullptr || tag == -1) return nullptr;
  if (Node* target = levelRoot->getChildByTag(tag)) return target;
  for (Node* child : levelRoot->getChildren())
    if (Node* target = findChild(child, tag)) return target;
  return nullptr;
}

}  // namespace cocos2d::utils

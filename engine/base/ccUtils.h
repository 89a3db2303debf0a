#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class Node;

namespace utils {

// Every node that node.enumerateChildren(name) reaches, in enumeration order.
std::vector<Node*> findChildren(const Node& node, const std::string& name);
// The first direct child of levelRoot with that name (or tag), else the first match depth-first below it.
Node* findChild(Node* levelRoot, const std::string& name);
Node* findChild(Node* levelRoot, int tag);

// Milliseconds of the engine's clock: the steady clock, or the source set below. Scroll views time their
// finger moves with it, so runs that replace it (tests, fixed-frame-time runs) repeat their inertia.
long long getTimeInMilliseconds();
// An empty source restores the steady clock.
void setTimeInMillisecondsSource(std::function<long long()> source);

}  // namespace utils
}  // namespace cocos2d

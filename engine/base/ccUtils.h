#pragma once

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

}  // namespace utils
}  // namespace cocos2d

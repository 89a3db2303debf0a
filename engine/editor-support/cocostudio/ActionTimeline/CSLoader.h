#pragma once

#include "base/CCData.h"

#include <string>
#include <vector>

namespace cocostudio::csb {
struct NodeTree;
}

namespace cocos2d {

class Node;

/** Builds node trees from Cocos Studio binary layouts (".csb").

    Classes built: Node, SingleNode (a plain node) and ProjectNode (the root of a nested layout). A node
    of any other class is dropped together with its subtree. Missing, foreign or malformed files give
    null and a log line. */
class CSLoader {
public:
  static CSLoader* getInstance();
  static void destroyInstance();

  /** The tree of the layout `filename` (resolved through FileUtils), autoreleased; null when the file
      is missing, not a ".csb" layout, or its root node cannot be built. */
  static Node* createNode(const std::string& filename);
  /** The same from layout bytes already in memory. */
  static Node* createNode(const Data& data);

private:
  Node* createNodeFromBytes(const Data& data, const std::string& source);
  Node* nodeWithFlatBuffers(const cocostudio::csb::NodeTree& tree);
  Node* createProjectNode(const cocostudio::csb::NodeTree& tree);

  // Layout files being built, outermost first, so that a layout nesting itself is refused.
  std::vector<std::string> _nestedFiles;
};

}  // namespace cocos2d

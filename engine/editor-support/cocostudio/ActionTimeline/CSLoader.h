#pragma once

#include "base/CCData.h"

#include <string>
#include <vector>

namespace cocostudio::csb {
struct NodeTree;
}

namespace cocostudio::timeline {
class ActionTimeline;
}

namespace cocos2d {

class Node;

/** Builds node trees from Cocos Studio binary layouts (".csb").

    Classes built: Node and SingleNode (plain nodes), Sprite, ProjectNode (the root of a nested layout),
    Panel (ui::Layout), ImageView, Button, Text and TextBMFont. A node of any other class is dropped
    together with its subtree. Missing, foreign or malformed files give null and a log line.

    A base directory, set only for the length of one createNodeWithDirectory or
    createTimelineWithDirectory call, is put in front of the names a layout refers to (the layout itself,
    nested layouts, its sprite-frame atlases, and the images and fonts its readers load). */
class CSLoader {
public:
  static CSLoader* getInstance();
  static void destroyInstance();

  /** The tree of the layout `filename` (resolved through FileUtils), autoreleased; null when the file
      is missing, not a ".csb" layout, or its root node cannot be built. */
  static Node* createNode(const std::string& filename);
  /** The same from layout bytes already in memory. */
  static Node* createNode(const Data& data);

  /** The timeline of the layout `filename`: a copy of the prototype cached under that name (parsed on
      first use), autoreleased; null when the file is missing or not a ".csb" layout. */
  static cocostudio::timeline::ActionTimeline* createTimeline(const std::string& filename);
  /** A new timeline from layout bytes already in memory (not cached); `filename` gives the suffix. */
  static cocostudio::timeline::ActionTimeline* createTimeline(const Data& data, const std::string& filename);

  /** createNode of `directory`/`fileName` with `directory` as the base directory; with `alias` set, the
      atlas and nine-slice textures obtained during the load get nearest-neighbour filtering. Both are
      reset afterwards, whatever the result. */
  static Node* createNodeWithDirectory(const std::string& directory, const std::string& fileName, bool alias);
  /** createTimeline of `directory`/`fileName` with `directory` as the base directory (texture frames take
      it too); it is reset afterwards. Filtering is never switched. */
  static cocostudio::timeline::ActionTimeline* createTimelineWithDirectory(const std::string& directory,
                                                                          const std::string& fileName);

  /** The base directory becomes `directory` followed by "/" (also when it already ends in one); empty
      stays empty. */
  void setBaseDirectory(const std::string& directory);
  const std::string& getBaseDirectory() const { return _baseDirectory; }
  /** The base directory followed by `fileName`; empty for an empty name (no file), which would otherwise
      name the directory itself. */
  std::string getPathWithBaseDirectory(const std::string& fileName) const {
    return fileName.empty() ? std::string() : _baseDirectory + fileName;
  }
  /** Whether textures obtained now should be pixel-exact (only inside createNodeWithDirectory). */
  bool isAliasTexture() const { return _aliasTexture; }

private:
  Node* createNodeFromFile(const std::string& filename);
  Node* createNodeFromBytes(const Data& data, const std::string& source);
  Node* nodeWithFlatBuffers(const cocostudio::csb::NodeTree& tree);
  Node* createProjectNode(const cocostudio::csb::NodeTree& tree);

  std::string _baseDirectory;
  bool _aliasTexture = false;
  // Layout files being built, outermost first, so that a layout nesting itself is refused.
  std::vector<std::string> _nestedFiles;
};

}  // namespace cocos2d

/*
 * Builds node trees from ".csb" layouts, starting from a file name or from bytes already in
 * memory. The bytes are opened and fully verified by CsbFile. Their sprite-frame atlases go into
 * the frame cache, and then nodeWithFlatBuffers walks the node tree, picking a build function from
 * kReaders by class name or loading a nested layout for ProjectNode. The singleton loader holds
 * state shared by these calls: the base directory and alias flag, set by the WithDirectory entry
 * points and cleared afterwards, and _nestedFiles, the stack of layouts being built. The timeline
 * entry points pass ".csb" names on to ActionTimelineCache.
 */
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"

#include "2d/CCNode.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimelineCache.h"
#include "editor-support/cocostudio/CsbFile.h"
#include "editor-support/cocostudio/WidgetReader/ButtonReader/ButtonReader.h"
#include "editor-support/cocostudio/WidgetReader/ImageViewReader/ImageViewReader.h"
#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"
#include "editor-support/cocostudio/WidgetReader/ListViewReader/ListViewReader.h"
#include "editor-support/cocostudio/WidgetReader/NodeReader/NodeReader.h"
#include "editor-support/cocostudio/WidgetReader/PageViewReader/PageViewReader.h"
#include "editor-support/cocostudio/WidgetReader/ScrollViewReader/ScrollViewReader.h"
#include "editor-support/cocostudio/WidgetReader/SpriteReader/SpriteReader.h"
#include "editor-support/cocostudio/WidgetReader/TextBMFontReader/TextBMFontReader.h"
#include "editor-support/cocostudio/WidgetReader/TextFieldReader/TextFieldReader.h"
#include "editor-support/cocostudio/WidgetReader/TextReader/TextReader.h"
#include "platform/CCFileUtils.h"
#include "ui/UIPageView.h"

#include <algorithm>
#include <memory>

namespace cocos2d {
namespace {

namespace csb = cocostudio::csb;
using cocostudio::CsbFile;

// Created lazily by getInstance and freed by destroyInstance; the next getInstance makes a fresh
// loader with an empty base directory and no alias flag.
std::unique_ptr<CSLoader> s_instance;

// The file name's suffix after its last '.'.
std::string suffixOf(const std::string& filename) {
  // Only the last '.' counts and slashes are ignored: "ui.csb" gives "csb", "layout" gives "", and
  // "dir.v2/file" gives "v2/file".
  const std::size_t dot = filename.find_last_of('.');
  return dot == std::string::npos ? std::string() : filename.substr(dot + 1);
}

// Layouts and their timelines are read from ".csb" files only.
bool isLayoutName(const std::string& filename) {
  // The comparison is case-sensitive, so "scene.CSB" is refused.
  if (suffixOf(filename) == "csb") return true;
  log("CSLoader: %s is not a .csb layout", filename.c_str());
  return false;
}

// The node of one class, built from its options table (absent options read as defaults).
using BuildFn = Node* (*)(const csb::NodeTree& tree);

// Each instantiation pairs an options table type with the reader that consumes it, so every
// kReaders entry shares the one BuildFn signature.
template <class Options, Node* (*create)(const Options*)> Node* build(const csb::NodeTree& tree) {
  return create(CsbFile::options<Options>(tree));
}

// Node and SingleNode have no dedicated reader; widgetOptions accepts either a WidgetOptions table
// or a SingleNodeOptions wrapper around one.
Node* buildPlainNode(const csb::NodeTree& tree) {
  Node* node = Node::create();
  cocostudio::NodeReader::setPropsWithFlatBuffers(node, CsbFile::widgetOptions(tree));
  return node;
}

// Looked up linearly by exact class name. A class must also appear in CsbFile.cpp's
// verifyOptionsData, otherwise its options are verified only as the SingleNodeOptions wrapper.
constexpr struct {
  std::string_view className;
  BuildFn build;
} kReaders[] = {
    {"Node", buildPlainNode},
    {"SingleNode", buildPlainNode},
    {"Sprite", build<csb::SpriteOptions, cocostudio::SpriteReader::createNodeWithFlatBuffers>},
    {"Panel", build<csb::PanelOptions, cocostudio::LayoutReader::createNodeWithFlatBuffers>},
    {"ImageView", build<csb::ImageViewOptions, cocostudio::ImageViewReader::createNodeWithFlatBuffers>},
    {"Button", build<csb::ButtonOptions, cocostudio::ButtonReader::createNodeWithFlatBuffers>},
    {"Text", build<csb::TextOptions, cocostudio::TextReader::createNodeWithFlatBuffers>},
    {"TextBMFont", build<csb::TextBMFontOptions, cocostudio::TextBMFontReader::createNodeWithFlatBuffers>},
    {"TextField", build<csb::TextFieldOptions, cocostudio::TextFieldReader::createNodeWithFlatBuffers>},
    {"ScrollView", build<csb::ScrollViewOptions, cocostudio::ScrollViewReader::createNodeWithFlatBuffers>},
    {"ListView", build<csb::ListViewOptions, cocostudio::ListViewReader::createNodeWithFlatBuffers>},
    {"PageView", build<csb::PageViewOptions, cocostudio::PageViewReader::createNodeWithFlatBuffers>},
};

// Pages take only layouts and lists only widgets; other nodes are dropped. Everything else takes any child.
void attachChild(Node* parent, Node* child) {
  // PageView is tested before ListView, so a node that is both receives pages rather than list
  // items.
  if (auto* pages = dynamic_cast<ui::PageView*>(parent)) {
    if (auto* page = dynamic_cast<ui::Layout*>(child)) pages->addPage(page);
  } else if (auto* list = dynamic_cast<ui::ListView*>(parent)) {
    if (auto* item = dynamic_cast<ui::Widget*>(child)) list->pushBackCustomItem(item);
  } else {
    parent->addChild(child);
  }
}

}  // namespace

CSLoader* CSLoader::getInstance() {
  if (!s_instance) s_instance = std::make_unique<CSLoader>();
  return s_instance.get();
}

void CSLoader::destroyInstance() { s_instance.reset(); }

void CSLoader::setBaseDirectory(const std::string& directory) {
  _baseDirectory = directory.empty() ? std::string() : directory + "/";
}

// Unlike the Data overload below, this path checks the ".csb" suffix and pushes the name onto
// _nestedFiles.
Node* CSLoader::createNode(const std::string& filename) { return getInstance()->createNodeFromFile(filename); }

// No suffix check here; "layout data" names the source only in CsbFile's log lines.
Node* CSLoader::createNode(const Data& data) { return getInstance()->createNodeFromBytes(data, "layout data"); }

Node* CSLoader::createNodeWithDirectory(const std::string& directory, const std::string& fileName, bool alias) {
  CSLoader* loader = getInstance();
  loader->setBaseDirectory(directory);
  loader->_aliasTexture = alias;
  // The base directory is prefixed to the top-level name here and, through
  // getPathWithBaseDirectory, to every atlas and nested layout name read during the load.
  Node* node = createNode(loader->getPathWithBaseDirectory(fileName));
  // Both settings are cleared rather than restored to earlier values, so they hold only for this
  // one load.
  loader->_baseDirectory.clear();
  loader->_aliasTexture = false;
  return node;
}

cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename) {
  // The suffix is checked before the cache is asked, so a non-layout name never reaches it.
  if (!isLayoutName(filename)) return nullptr;
  return cocostudio::timeline::ActionTimelineCache::getInstance()->createActionWithFlatBuffersFile(filename);
}

cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const Data& data, const std::string& filename) {
  if (!isLayoutName(filename)) return nullptr;
  return cocostudio::timeline::ActionTimelineCache::getInstance()->createActionWithDataBuffer(data, filename);
}

cocostudio::timeline::ActionTimeline* CSLoader::createTimelineWithDirectory(const std::string& directory,
                                                                          const std::string& fileName) {
  CSLoader* loader = getInstance();
  loader->setBaseDirectory(directory);
  cocostudio::timeline::ActionTimeline* action = createTimeline(loader->getPathWithBaseDirectory(fileName));
  // Only the directory is cleared; _aliasTexture is left untouched by the timeline path.
  loader->_baseDirectory.clear();
  return action;
}

Node* CSLoader::createNodeFromFile(const std::string& filename) {
  if (!isLayoutName(filename)) return nullptr;
  FileUtils* files = FileUtils::getInstance();
  const Data data = files->getDataFromFile(files->fullPathForFilename(filename));
  if (data.isNull()) {
    log("CSLoader: cannot read %s", filename.c_str());
    return nullptr;
  }
  // The name stays on the stack only while its bytes are built. That is what lets
  // createProjectNode refuse a layout that names itself, directly or through other layouts.
  _nestedFiles.push_back(filename);
  Node* node = createNodeFromBytes(data, filename);
  _nestedFiles.pop_back();
  return node;
}

Node* CSLoader::createNodeFromBytes(const Data& data, const std::string& source) {
  // Nothing is read from the buffer until open has verified all of it; an empty CsbFile or a
  // missing node tree gives null.
  const CsbFile file = CsbFile::open(data.getBytes(), static_cast<std::size_t>(data.getSize()), source);
  if (!file || !file.root()->nodeTree()) return nullptr;
  // The layout's sprite-frame atlases go into the frame cache before any node looks frames up.
  if (const auto* textures = file.root()->textures()) {
    // Atlases are added in file order, each name prefixed with the base directory; an empty name
    // yields an empty path.
    for (const flatbuffers::String* plist : *textures) {
      SpriteFrameCache::getInstance()->addSpriteFramesWithFile(getPathWithBaseDirectory(plist->str()));
    }
  }
  return nodeWithFlatBuffers(*file.root()->nodeTree());
}

// Children are built after their parent's properties and attached in file order; a child that cannot be
// built is left out with its subtree.
Node* CSLoader::nodeWithFlatBuffers(const csb::NodeTree& tree) {
  // A non-empty custom class name wins over the class name. An absent class name reads as empty,
  // matches no reader and drops the node.
  const std::string_view className =
      tree.customClassName() && tree.customClassName()->size() ? tree.customClassName()->string_view()
                                                               : CsbFile::className(tree);
  Node* node = nullptr;
  // ProjectNode is kept out of kReaders because it loads and builds a further file.
  if (className == "ProjectNode") {
    node = createProjectNode(tree);
  } else {
    const auto* reader = std::find_if(std::begin(kReaders), std::end(kReaders),
                                      [&](const auto& entry) { return entry.className == className; });
    if (reader == std::end(kReaders)) {
      log("CSLoader: no reader for class %.*s; node and subtree dropped", static_cast<int>(className.size()),
          className.data());
      return nullptr;
    }
    node = reader->build(tree);
  }
  // When a reader fails, the node's children are never visited.
  if (!node) return nullptr;
  if (const auto* children = tree.children()) {
    for (const csb::NodeTree* child : *children) {
      // A child that fails is skipped, and its later siblings are still built and attached.
      if (Node* built = nodeWithFlatBuffers(*child)) attachChild(node, built);
    }
  }
  return node;
}

// The nested layout's root under the outer node's properties; an empty node when the file is missing,
// unreadable or already being built further out.
Node* CSLoader::createProjectNode(const csb::NodeTree& tree) {
  const csb::ProjectNodeOptions* options = CsbFile::options<csb::ProjectNodeOptions>(tree);
  const std::string written = options && options->fileName() ? options->fileName()->str() : std::string();
  // With no fileName in the options, written is empty and fileName stays empty, so no load is
  // attempted.
  const std::string fileName = getPathWithBaseDirectory(written);
  Node* node = nullptr;
  cocostudio::timeline::ActionTimeline* action = nullptr;
  FileUtils* files = FileUtils::getInstance();
  if (!written.empty() && files->isFileExist(fileName)) {
    // Example: A nests B and B nests A. When B's ProjectNode is reached the stack is [A, B], so A
    // is found, refused, and B gets an empty node in its place.
    if (std::find(_nestedFiles.begin(), _nestedFiles.end(), fileName) != _nestedFiles.end()) {
      log("CSLoader: %s nests itself; left empty", fileName.c_str());
    } else {
      // A read failure is not checked here; null or short bytes are refused by CsbFile::open,
      // leaving node null.
      const Data data = files->getDataFromFile(files->fullPathForFilename(fileName));
      _nestedFiles.push_back(fileName);
      // The inner tree is built before the outer properties are applied, so those properties
      // override the inner root's own.
      node = createNodeFromBytes(data, fileName);
      _nestedFiles.pop_back();
      // The same bytes are parsed again for the timeline. A nested name without ".csb" still
      // yields a node but no timeline.
      if (node) action = createTimeline(data, fileName);
    }
  }
  // A missing, refused or unbuildable layout still leaves a node in the tree, carrying the outer
  // properties.
  if (!node) node = Node::create();
  cocostudio::NodeReader::setPropsWithFlatBuffers(node, options ? options->nodeOptions() : nullptr);
  // The nested layout's own timeline runs on its root under the root's tag, at the inner speed, paused
  // on its first frame until an outer inner-action frame plays it.
  if (action) {
    // options is non-null here: an action exists only if a file was loaded, which needs a
    // non-empty written, which needs options.
    action->setTimeSpeed(options->innerActionSpeed());
    node->runAction(action);
    action->gotoFrameAndPause(0);
  }
  return node;
}

}  // namespace cocos2d

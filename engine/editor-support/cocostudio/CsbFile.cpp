/*
 * Verifies a whole ".csb" buffer once, in open, so that later readers can follow its offsets
 * unchecked. The root's strings and vectors are checked and then the node tree recursively; each
 * node's options are checked by the class name the node carries, while the action and animation
 * tables go to generated verifiers. Node tables are tracked so that each may be reached from only
 * one place. Any failure gives an empty CsbFile and a log line naming the source. The accessors
 * below treat absent fields as null or empty.
 */
#include "editor-support/cocostudio/CsbFile.h"

#include <unordered_set>

#include "base/CCConsole.h"

namespace cocostudio {
namespace {

using flatbuffers::soffset_t;  // FLATBUFFERS_MIN_BUFFER_SIZE names them unqualified
using flatbuffers::Table;
using flatbuffers::uoffset_t;
using flatbuffers::Verifier;

// Generated tables derive privately from flatbuffers::Table and add no data; the hand-written checks
// below need the Table view of the three tables the generated verifier cannot handle.
const Table* asTable(const void* table) { return static_cast<const Table*>(table); }

// Gives every class the same function type for the byClass table.
template <class T> bool verifyAs(Verifier& verifier, const void* data) {
  return verifier.VerifyTable(static_cast<const T*>(data));
}

// Options.data by the node's class. Classes read elsewhere only through their WidgetOptions are checked
// as the one-slot wrapper all of them start with.
bool verifyOptionsData(Verifier& verifier, std::string_view className, const void* data) {
  using VerifyFn = bool (*)(Verifier&, const void*);
  // Maps each option class name, taken from CsbOptionsClass<T>::name, to the verifier for that
  // options type; matching is linear and exact.
  static constexpr struct {
    std::string_view className;
    VerifyFn verify;
  } byClass[] = {
      {CsbOptionsClass<csb::WidgetOptions>::name, verifyAs<csb::WidgetOptions>},
      {CsbOptionsClass<csb::SpriteOptions>::name, verifyAs<csb::SpriteOptions>},
      {CsbOptionsClass<csb::ProjectNodeOptions>::name, verifyAs<csb::ProjectNodeOptions>},
      {CsbOptionsClass<csb::ButtonOptions>::name, verifyAs<csb::ButtonOptions>},
      {CsbOptionsClass<csb::ImageViewOptions>::name, verifyAs<csb::ImageViewOptions>},
      {CsbOptionsClass<csb::TextOptions>::name, verifyAs<csb::TextOptions>},
      {CsbOptionsClass<csb::TextBMFontOptions>::name, verifyAs<csb::TextBMFontOptions>},
      {CsbOptionsClass<csb::TextFieldOptions>::name, verifyAs<csb::TextFieldOptions>},
      {CsbOptionsClass<csb::PanelOptions>::name, verifyAs<csb::PanelOptions>},
      {CsbOptionsClass<csb::ScrollViewOptions>::name, verifyAs<csb::ScrollViewOptions>},
      {CsbOptionsClass<csb::ListViewOptions>::name, verifyAs<csb::ListViewOptions>},
      {CsbOptionsClass<csb::PageViewOptions>::name, verifyAs<csb::PageViewOptions>},
  };
  for (const auto& entry : byClass) {
    if (entry.className == className) return entry.verify(verifier, data);
  }
  // Any other name, including Node, SingleNode, empty and unknown classes, is checked as the
  // SingleNodeOptions wrapper.
  return verifyAs<csb::SingleNodeOptions>(verifier, data);
}

bool verifyOptions(Verifier& verifier, std::string_view className, const csb::Options* options) {
  // Absent options are accepted; readers then receive null.
  if (!options) return true;
  // Options is checked by hand because the type of its data field depends on the node's class
  // name, which the generated verifier cannot see.
  const Table* table = asTable(options);
  return table->VerifyTableStart(verifier) && table->VerifyOffset(verifier, csb::Options::VT_DATA) &&
         verifyOptionsData(verifier, className, options->data()) && verifier.EndTable();
}

// The node tables met so far. Each node table may be named once: a table named from several places would
// be built once per place, and a few such tables nested make a small file build millions of nodes.
struct NodeWalk {
  // Addresses of the node tables reached so far.
  std::unordered_set<const void*> seen;
  bool reused = false;
};

bool verifyNode(Verifier& verifier, NodeWalk& walk, const csb::NodeTree* node) {
  if (!node) return true;
  // Both a table shared by two children and a child pointing back at an ancestor fail here, before
  // any recursion into it.
  if (!walk.seen.insert(node).second) {
    walk.reused = true;
    return false;
  }
  const Table* table = asTable(node);
  // The class name must be verified as a string before className reads it to choose the options
  // check, so the order of these checks matters.
  if (!table->VerifyTableStart(verifier) || !table->VerifyOffset(verifier, csb::NodeTree::VT_CLASSNAME) ||
      !verifier.VerifyString(node->classname()) ||
      !table->VerifyOffset(verifier, csb::NodeTree::VT_CUSTOMCLASSNAME) ||
      !verifier.VerifyString(node->customClassName()) ||
      !table->VerifyOffset(verifier, csb::NodeTree::VT_OPTIONS) ||
      !verifyOptions(verifier, CsbFile::className(*node), node->options()) ||
      !table->VerifyOffset(verifier, csb::NodeTree::VT_CHILDREN) || !verifier.VerifyVector(node->children())) {
    return false;
  }
  // The verifier's depth limit (VerifyTableStart) bounds this recursion.
  if (const auto* children = node->children()) {
    for (const csb::NodeTree* child : *children) {
      if (!verifyNode(verifier, walk, child)) return false;
    }
  }
  // EndTable comes after the children, so the verifier's depth count follows the tree's nesting.
  return verifier.EndTable();
}

bool verifyRoot(Verifier& verifier, NodeWalk& walk, const csb::CSParseBinary* root) {
  const Table* table = asTable(root);
  using R = csb::CSParseBinary;
  // Fields are checked in slot order and each may be absent. The node tree is walked by hand, the
  // action uses its generated verifier, and the animation list is verified as a vector of tables.
  return table->VerifyTableStart(verifier) && table->VerifyOffset(verifier, R::VT_VERSION) &&
         verifier.VerifyString(root->version()) && table->VerifyOffset(verifier, R::VT_TEXTURES) &&
         verifier.VerifyVector(root->textures()) && verifier.VerifyVectorOfStrings(root->textures()) &&
         table->VerifyOffset(verifier, R::VT_TEXTUREPNGS) && verifier.VerifyVector(root->texturePngs()) &&
         verifier.VerifyVectorOfStrings(root->texturePngs()) && table->VerifyOffset(verifier, R::VT_NODETREE) &&
         verifyNode(verifier, walk, root->nodeTree()) && table->VerifyOffset(verifier, R::VT_ACTION) &&
         verifier.VerifyTable(root->action()) && table->VerifyOffset(verifier, R::VT_ANIMATIONLIST) &&
         verifier.VerifyVector(root->animationList()) && verifier.VerifyVectorOfTables(root->animationList()) &&
         verifier.EndTable();
}

}  // namespace

CsbFile CsbFile::open(const std::uint8_t* data, std::size_t size, std::string_view source) {
  // Logs why the buffer was refused, naming the source, and returns an empty CsbFile.
  const auto refuse = [&](const char* why) {
    cocos2d::log("CsbFile: %.*s: %s", static_cast<int>(source.size()), source.data(), why);
    return CsbFile();
  };
  // Null or undersized data is refused before a Verifier is built over it.
  if (!data || size < FLATBUFFERS_MIN_BUFFER_SIZE) return refuse("too short for a layout");
  if (size >= FLATBUFFERS_MAX_BUFFER_SIZE) return refuse("too large for a layout");
  // Offsets are read as 4-byte uoffset_t, so a buffer at an address of the form 4k+2 is refused.
  if (reinterpret_cast<std::uintptr_t>(data) % alignof(uoffset_t) != 0) {
    return refuse("layout data is not 4-byte aligned");
  }
  Verifier verifier(data, size);
  // Reads the root offset at byte 0 and checks that it stays inside the buffer; a result of 0
  // means the check failed.
  const uoffset_t rootOffset = verifier.VerifyOffset(0);
  if (rootOffset == 0) return refuse("not a layout (bad root offset)");
  const auto* root = reinterpret_cast<const csb::CSParseBinary*>(data + rootOffset);
  NodeWalk walk;
  if (!verifyRoot(verifier, walk, root)) {
    // The reason is picked by walk.reused, which only verifyNode sets.
    return refuse(walk.reused ? "one node table is named from more than one place"
                              : "not a layout, or a malformed or truncated one");
  }
  return CsbFile(root);
}

std::string_view CsbFile::className(const csb::NodeTree& node) {
  const flatbuffers::String* name = node.classname();
  // An absent class name gives an empty view, which matches no reader.
  return name ? name->string_view() : std::string_view();
}

const void* CsbFile::optionsData(const csb::NodeTree& node) {
  const csb::Options* options = node.options();
  return options ? options->data() : nullptr;
}

const csb::WidgetOptions* CsbFile::widgetOptions(const csb::NodeTree& node) {
  // When options<WidgetOptions> yields nothing, the data is read as the SingleNodeOptions wrapper
  // and its nodeOptions is returned; a node without options gives null.
  if (const auto* widget = options<csb::WidgetOptions>(node)) return widget;
  const auto* wrapper = static_cast<const csb::SingleNodeOptions*>(optionsData(node));
  return wrapper ? wrapper->nodeOptions() : nullptr;
}

}  // namespace cocostudio

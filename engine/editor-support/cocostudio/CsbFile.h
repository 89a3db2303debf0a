#pragma once

#include "editor-support/cocostudio/CSParseBinary_generated.h"
#include "editor-support/cocostudio/CsbOptionsClass.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cocostudio {

/** A verified, read-only view of a Cocos Studio binary layout (".csb") held in memory.

    A node's `Options.data` is a different table per class name: WidgetOptions itself for "Node", and for
    any other class a table whose slot 0 is the node's WidgetOptions (CsbOptionsClass lists the tables
    read here). open() verifies the whole buffer that way, each node's options by its class, so every
    table, string and vector reachable through root(), widgetOptions() and options() is inside the
    buffer. Absent fields still read as null and are the reader's to default. */
class CsbFile {
public:
  CsbFile() = default;

  /** Verifies `size` bytes at `data`, which are not copied: they must outlive the view and start on a
      4-byte boundary (any heap or file buffer does). Malformed, truncated or foreign data, and a node tree
      that names one node table from more than one place, give an empty view and one log line naming
      `source`. */
  static CsbFile open(const std::uint8_t* data, std::size_t size, std::string_view source);

  explicit operator bool() const { return _root != nullptr; }
  const csb::CSParseBinary* root() const { return _root; }

  /** The node's class name; "" when absent. */
  static std::string_view className(const csb::NodeTree& node);

  /** The common properties of a node of any class; null when the node has no options. */
  static const csb::WidgetOptions* widgetOptions(const csb::NodeTree& node);

  /** The node's options as table T, or null when the node's class does not store a T. */
  template <class T> static const T* options(const csb::NodeTree& node) {
    if (className(node) != CsbOptionsClass<T>::name) return nullptr;
    return reinterpret_cast<const T*>(optionsData(node));
  }

private:
  explicit CsbFile(const csb::CSParseBinary* root) : _root(root) {}
  static const void* optionsData(const csb::NodeTree& node);

  const csb::CSParseBinary* _root = nullptr;
};

}  // namespace cocostudio

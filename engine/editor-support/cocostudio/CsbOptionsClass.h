/*
 * Maps each options table type to the single class name whose nodes store their Options.data as
 * that table. CsbFile::options<T> compares a node's class name with this name before
 * reinterpreting the node's data as T. A table type with no specialization here has no name
 * member, so asking for it fails to compile instead of returning a mistyped table. The names
 * listed are all distinct, so at most one table type matches any node.
 */
#pragma once

#include "editor-support/cocostudio/CSParseBinary_generated.h"

#include <string_view>

namespace cocostudio {

/** The node class name whose nodes store their `Options.data` as table T.
    Classes not listed here (Particle, GameMap, skeletons, ...) are read only up to their WidgetOptions. */
template <class T> struct CsbOptionsClass;

// Only "Node" stores WidgetOptions as its whole table; every other class holds it in slot 0 of its
// own table, reached through that table or CsbFile::widgetOptions.
template <> struct CsbOptionsClass<csb::WidgetOptions> {
  static constexpr std::string_view name = "Node";
};
template <> struct CsbOptionsClass<csb::SingleNodeOptions> {
  static constexpr std::string_view name = "SingleNode";
};
template <> struct CsbOptionsClass<csb::SpriteOptions> {
  static constexpr std::string_view name = "Sprite";
};
template <> struct CsbOptionsClass<csb::ProjectNodeOptions> {
  static constexpr std::string_view name = "ProjectNode";
};
template <> struct CsbOptionsClass<csb::ButtonOptions> {
  static constexpr std::string_view name = "Button";
};
template <> struct CsbOptionsClass<csb::ImageViewOptions> {
  static constexpr std::string_view name = "ImageView";
};
template <> struct CsbOptionsClass<csb::TextOptions> {
  static constexpr std::string_view name = "Text";
};
template <> struct CsbOptionsClass<csb::TextBMFontOptions> {
  static constexpr std::string_view name = "TextBMFont";
};
template <> struct CsbOptionsClass<csb::TextFieldOptions> {
  static constexpr std::string_view name = "TextField";
};
// Panel nodes become ui::Layout, so LayoutReader asks for PanelOptions under this name.
template <> struct CsbOptionsClass<csb::PanelOptions> {
  static constexpr std::string_view name = "Panel";
};
template <> struct CsbOptionsClass<csb::ScrollViewOptions> {
  static constexpr std::string_view name = "ScrollView";
};
template <> struct CsbOptionsClass<csb::ListViewOptions> {
  static constexpr std::string_view name = "ListView";
};
template <> struct CsbOptionsClass<csb::PageViewOptions> {
  static constexpr std::string_view name = "PageView";
};


}  // namespace cocostudio

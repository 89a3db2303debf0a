#pragma once

// Small readers shared by the node readers: absent tables, strings and structs read as the schema's
// defaults, and the image lookups of the editor's resource entries.

#include <string>

#include "base/ccTypes.h"
#include "editor-support/cocostudio/CSParseBinary_generated.h"
#include "math/CCGeometry.h"

namespace cocostudio::csbread {

/** A table with no fields: every field of any table type reads as its default from it. */
const void* emptyTable();

/** `table`, or the empty table when it is absent. */
template <class T> const T& orEmpty(const T* table) {
  return table ? *table : *static_cast<const T*>(emptyTable());
}

inline std::string str(const flatbuffers::String* s) { return s ? s->str() : std::string(); }

inline cocos2d::Color3B color3(const csb::Color* c) {
  return c ? cocos2d::Color3B(c->r(), c->g(), c->b()) : cocos2d::Color3B::WHITE;
}

inline cocos2d::Size size(const csb::FlatSize* s) {
  return s ? cocos2d::Size(s->width(), s->height()) : cocos2d::Size::ZERO;
}

inline cocos2d::Rect capInsets(const csb::CapInsets* c) {
  return c ? cocos2d::Rect(c->x(), c->y(), c->width(), c->height()) : cocos2d::Rect::ZERO;
}

/** How an image entry was found: as a file, as a sprite frame of the frame cache, or not at all. */
enum class ImageSource { NONE, FILE, FRAME };

/** Type 0 names a file; when `frameFallback` is set and no such file exists, a sprite frame of that name
    is taken instead. Type 1 names a sprite frame. */
ImageSource findImage(const std::string& path, int resourceType, bool frameFallback);

}  // namespace cocostudio::csbread

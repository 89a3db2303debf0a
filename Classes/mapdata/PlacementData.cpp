/*
 * Builds a stage's placement table from a binary Cocos Studio layout. The file overload resolves
 * and reads the file, then passes the bytes to the memory overload. That overload walks only the
 * root's direct Sprite children, gets each sprite's kind from actorKindOf and converts its
 * position from pixels to metres. A start sprite sets the start position; each other sprite goes
 * through place, which chooses its slot and sets the generator and counter flags. New and Delete
 * register and unregister each instance with nobj under one class name.
 */
#include "mapdata/PlacementData.h"

#include <string_view>

#include "base/CCConsole.h"
#include "editor-support/cocostudio/CsbFile.h"
#include "nobj/NativeClass.h"
#include "platform/CCFileUtils.h"

namespace mapdata {

namespace {

// The name under which New and Delete register and unregister instances with nobj.
constexpr const char* kClassName = "Mapdata.PlacementData";

// Placing any of these kinds sets isNeedGenerator_; the flag is never cleared again.
bool isGeneratorKind(std::int32_t kind) {
  switch (kind) {
    case 530: case 531: case 534: case 552: case 555: case 1010: case 1011:
      return true;
    default:
      return false;
  }
}

// Placing any of these kinds sets isNeedCounter_; kinds 534 and 555 set both flags.
bool isCounterKind(std::int32_t kind) {
  switch (kind) {
    case 534: case 536: case 537: case 555: case 564: case 567:
      return true;
    default:
      return false;
  }
}

}  // namespace

PlacementData* PlacementData::New() {
  auto* data = new PlacementData();
  nobj::noteNative(data, kClassName);
  return data;
}

void PlacementData::Delete(PlacementData* data) {
  if (data == nullptr) return;
  // Unregisters first and then frees, which is the reverse of the order in New.
  nobj::forgetNative(data);
  delete data;
}

void PlacementData::initialize(std::int32_t group, const char* fileName) {
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  // A null file name is looked up as an empty name.
  const std::string name = fileName ? fileName : "";
  const cocos2d::Data data = files->getDataFromFile(files->fullPathForFilename(name));
  // Returns without changing the table, so earlier placements, the start position and the flags
  // are kept.
  if (data.isNull()) {
    cocos2d::log("PlacementData: %s: missing or empty", name.c_str());
    return;
  }
  initialize(group, data.getBytes(), static_cast<std::size_t>(data.getSize()), name.c_str());
}

void PlacementData::initialize(std::int32_t group, const std::uint8_t* data, std::size_t size, const char* source) {
  const cocostudio::CsbFile file = cocostudio::CsbFile::open(data, size, source ? source : "");
  // A layout that fails to open, or whose root has no node tree or no children, adds nothing and
  // writes no log line here.
  if (!file || file.root()->nodeTree() == nullptr || file.root()->nodeTree()->children() == nullptr) return;
  for (const cocostudio::csb::NodeTree* child : *file.root()->nodeTree()->children()) {
    // Only direct children of the root are visited, and sprites nested deeper are never placed.
    if (child == nullptr || cocostudio::CsbFile::className(*child) != "Sprite") continue;
    const cocostudio::csb::WidgetOptions* options = cocostudio::CsbFile::widgetOptions(*child);
    if (options == nullptr || options->name() == nullptr) continue;
    const std::int32_t kind = actorKindOf(group, options->name()->c_str());
    if (kind == kNotPlaced) continue;
    const float x = options->position() ? options->position()->x() : 0.0f;
    const float y = options->position() ? options->position()->y() : 0.0f;
    // Example: a sprite at pixel (140, 35) is placed at (2, 0.5) metres. A missing position gives
    // (0, 0).
    const zem::Vector2 position(x / kPixelsPerMetre, y / kPixelsPerMetre);
    // The start never enters the table or the count; with several start sprites the last one read
    // wins.
    if (kind == kStartKind) {
      startPos_ = position;
      continue;
    }
    Placement placement;
    placement.actorKind = kind;
    placement.position = position;
    // Only the X rotation skew is read; for example, 90 degrees becomes about -1.5708 radians.
    placement.radAngle = (options->rotationSkew() ? options->rotationSkew()->rotationSkewX() : 0.0f) *
                         kDegreesToRadiansReversed;
    // Only the X scale is read, and 1 is used when the scale is missing, unlike Placement's
    // default of 0.
    placement.scale = options->scale() ? options->scale()->scaleX() : 1.0f;
    place(kind, placement);
  }
}

// Kinds 0 to 499 go in front of the table, the others behind; a full table drops the record, but the
// generator and counter flags are set all the same.
void PlacementData::place(std::int32_t kind, const Placement& placement) {
  if (kind >= 0 && kind <= 499) {
    // Each new low kind is inserted at slot 0, so low kinds end up at the front in reverse layout
    // order.
    placements_.insert(0, placement);
  } else {
    placements_.push(placement);
  }
  if (isGeneratorKind(kind)) isNeedGenerator_ = true;
  if (isCounterKind(kind)) isNeedCounter_ = true;
}

Placement PlacementData::placement(std::int32_t i) const {
  // An out-of-range index returns a default Placement marked with kind 3000 and does not touch the
  // table.
  if (i < 0 || i >= placements_.count()) {
    Placement none;
    none.actorKind = kNotPlaced;
    return none;
  }
  return placements_.at(i);
}

}  // namespace mapdata

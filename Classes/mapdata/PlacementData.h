#pragma once

#include <cstdint>

#include "mapdata/Placement.h"
#include "zem/Vector2.h"
#include "zem/util/FixedArray.h"

namespace mapdata {

// The placements of a stage, read from the top-level sprites of a Cocos Studio layout: each sprite's
// node name gives its actor kind, and the table holds up to 32 placements, kinds 0 to 499 in front.
// The table also keeps the player's start position and whether the stage needs a generator and a
// counter.
class PlacementData {
public:
  static constexpr int kCapacity = 32;
  static constexpr std::int32_t kStartKind = 500;
  static constexpr std::int32_t kNotPlaced = 3000;
  static constexpr float kPixelsPerMetre = 70.0f;
  static constexpr float kDegreesToRadiansReversed = -0.017453292f;

  static PlacementData* New();
  // Null does nothing.
  static void Delete(PlacementData* data);

  PlacementData() = default;
  virtual ~PlacementData() = default;

  // Adds the placements of the layout file for the stage group (0 to 8). A file that is missing,
  // empty, damaged or no layout leaves the table as it is, with a log line.
  void initialize(std::int32_t group, const char* fileName);
  // Adds the placements of a layout held in memory; `source` names it in the log.
  void initialize(std::int32_t group, const std::uint8_t* data, std::size_t size, const char* source);

  zem::Vector2 startPos() const { return startPos_; }
  std::int32_t count() const { return placements_.count(); }
  // Indexes outside the table answer kind 3000, (0, 0), 0 and 0.
  std::int32_t actorKind(std::int32_t i) const { return placement(i).actorKind; }
  zem::Vector2 position(std::int32_t i) const { return placement(i).position; }
  float scale(std::int32_t i) const { return placement(i).scale; }
  float radAngle(std::int32_t i) const { return placement(i).radAngle; }
  bool isNeedGenerator() const { return isNeedGenerator_; }
  bool isNeedCounter() const { return isNeedCounter_; }

  // The actor kind of a node name in a stage group: 500 the player start, 3000 not placed.
  static std::int32_t actorKindOf(std::int32_t group, const char* name);

private:
  Placement placement(std::int32_t i) const;
  void place(std::int32_t kind, const Placement& placement);

  zem::util::FixedArray<Placement, kCapacity> placements_;
  zem::Vector2 startPos_;
  bool isNeedGenerator_ = false;
  bool isNeedCounter_ = false;
};

}  // namespace mapdata

#pragma once

// Script scenes for tests of the scene host and the program, compiled into an archive with the archive
// writer. Each scene class "Scn.<name>.Scene" counts its updates and shows what it saw on the attached
// layer, so the tests read it from the engine: rotation = updates so far, scale = the last dt, skew X = updates that
// saw the background flag, skew Y = the last swipe direction.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talatest {

struct SceneDef {
  std::string name;
  bool create = true;
  // "isEnd()" answers true once this many updates have run; none without a value.
  std::optional<int> endAfter = std::nullopt;
  // "result()": the next scene's name; none without a value.
  std::optional<std::string> next = std::nullopt;
  bool applicationEnd = false;  // "result()" answers "ApplicationEnd()"
  // "onStart", "onEnd", the touch methods and "onSwipe"; without them "update(float)" only counts.
  bool protocol = true;
  // Code of "update(float)" that fails at run time (a call on a null handle).
  bool failInUpdate = false;
  // "onTouchBegan" keeps its "C2dw.Touch" and shows its count as position Z; each update shows the
  // kept snapshot's count as skew Y (in place of the swipe direction).
  bool keepTouch = false;
  // "onStart" binds the scene object to a "Tala.Fiber" whose "proc()" waits this many frames and then
  // notes the update count; each update resumes the fiber and shows the noted count as position Z (in
  // place of the touch count).
  std::optional<int> waitFrames = std::nullopt;
};

std::vector<std::uint8_t> sceneArchive(const std::vector<SceneDef>& scenes);

}  // namespace talatest

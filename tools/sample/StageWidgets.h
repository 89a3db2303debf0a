#pragma once

// The GUI widgets of the sample stage "Scn.Stage.Scene", written into the stage's scene code and layout
// by the hooks below. The stage's own code (world, bodies, actors) is in SampleStage.cpp; the two sides
// share one scene field, the int "walk" (0 or 1): the widgets set it, the stage's hero walks while it
// is 1.
//
// Registers: every stage function has kStageRegisters registers. A hook's code may use R8 and above
// freely (nothing of the stage's code lives there across a hook) and must leave R0 to R7 as they are.
// Fields of its own it adds with `w.field(...)` in stageWidgetsStart.

#include <cstdint>

#include "SceneWriter.h"
#include "support/csb/Layout.h"

namespace sample {

inline constexpr std::uint8_t kStageRegisters = 96;
// The first register a hook may use.
inline constexpr std::uint8_t kStageWidgetRegisters = 8;

// In onStart(Scn.System), after the stage's own start: this in R0, the system in R1, the layout
// (CS/Scene/Stage.csb) in R2, the scene's layer in R4.
void stageWidgetsStart(SceneWriter& w, Script& s);
// In update(float), after the physics step and before the actors' update: this in R0, dt in R1.
void stageWidgetsUpdate(SceneWriter& w, Script& s);
// In onEnd(), before the stage deletes its own objects and removes the layout: this in R0.
void stageWidgetsEnd(SceneWriter& w, Script& s);

// Adds the widgets' nodes to the root of the stage's layout, after the stage's own.
void addStageWidgetNodes(csbsupport::Node& root);

}  // namespace sample

#pragma once

// The script classes of the stage's actors, in the stage's module: the custom objects of the hero
// ("Scn.Stage.Hero") and of the npcs ("Scn.Stage.Npc"), the states "Scn.Stage.Idle" and "Scn.Stage.Walk"
// (structs holding the actor's body), the hero's start-up call "Scn.Stage.Intro.Exec(Scn.Stage.Hero)"
// and the state-machine builder "NObj.TalaObjectBuilder" that every character's state changer runs.

#include "SceneWriter.h"

namespace sample {

inline const std::string kHeroClass = "Scn.Stage.Hero";
inline const std::string kNpcClass = "Scn.Stage.Npc";
inline const std::string kIdleState = "Scn.Stage.Idle";
inline const std::string kWalkState = "Scn.Stage.Walk";
inline const std::string kIntroClass = "Scn.Stage.Intro";

// Adds the classes to the module of `w`, whose first class is "Scn.Stage.Scene" with the int field
// "walk".
void addStageActorClasses(SceneWriter& w);

}  // namespace sample

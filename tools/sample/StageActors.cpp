#include "StageActors.h"

#include "StageGeometry.h"

namespace sample {

namespace {

using namespace talavm;

constexpr std::uint8_t W = 20;  // call windows start here
constexpr std::uint8_t kRegisters = 32;
const std::string kVector = "Zem.Vector2";

// R[r] = R[r] + 1 for the int field `typeField` of the object in R[base].
void countUp(SceneWriter& w, Script& s, std::uint8_t base, const std::string& typeField, std::uint8_t r) {
  s.code.op(kOpLoad32Member, r, base, w.memberOf(typeField));
  s.code.op(kOpIncInt, r);
  s.code.op(kOpStore32Member, base, r, w.memberOf(typeField));
}

// The hero: counts its begin and end phases, notes pauses, and once the scene's "walk" is set and its
// hit points are finite and alive, asks for the walk state.
void addHero(SceneWriter& w) {
  w.module.addClass(kHeroClass)
      .field("scene", "Scn.Stage.Scene")
      .field("chara", "NObj.SChara")
      .field("body", "B2dw.Body")
      .field("walking", "int")
      .field("begun", "int")
      .field("ended", "int")
      .field("paused", "int");
  const auto field = [](const char* name) { return kHeroClass + "." + name; };
  {
    Script s = w.script();  // R0 this
    countUp(w, s, 0, field("begun"), 1);
    s.ret();
    w.defineIn(kHeroClass, "void onProcBegin()", s, kRegisters, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 this
    const auto end = s.code.label();
    s.code.op(kOpLoad32Member, 1, 0, w.memberOf(field("walking")));
    s.code.jump(kOpJumpIf, 1, end);
    s.code.op(kOpLoad64Member, 2, 0, w.memberOf(field("scene")));
    s.code.op(kOpLoad32Member, 3, 2, w.memberOf("Scn.Stage.Scene.walk"));
    s.code.jump(kOpJumpIfNot, 3, end);
    s.code.op(kOpLoad64Member, 4, 0, w.memberOf(field("chara")));
    s.call(W, "NObj.SChara", "NObj.HitPoint hitPoint()", {kKeep, 4}).move(5, W);
    // A bool result fills only the low byte: the slot is cleared first.
    s.loadBool(W, false).call(W, "NObj.HitPoint", "bool isInfinite()const", {kKeep, 5});
    s.code.jump(kOpJumpIf, W, end);
    s.loadBool(W, false).call(W, "NObj.HitPoint", "bool isDead()const", {kKeep, 5});
    s.code.jump(kOpJumpIf, W, end);
    s.alloc(6, kWalkState);
    s.code.op(kOpLoad64Member, 7, 0, w.memberOf(field("body")));
    s.code.op(kOpStore64Member, 6, 7, w.memberOf(kWalkState + ".body"));
    s.call(W, "NObj.SChara", "NObj.StateChanger stateChanger()", {kKeep, 4}).move(8, W);
    s.loadText(9, kWalkState);
    s.call(W, "NObj.StateChanger", "void setNextState(string,register)", {8, 9, 6});
    s.code.opBx(kOpReleaseUpper, 0, w.type(kWalkState));
    s.loadInt(1, 1);
    s.code.op(kOpStore32Member, 0, 1, w.memberOf(field("walking")));
    s.code.bind(end);
    s.ret();
    w.defineIn(kHeroClass, "void onProcUpdate()", s, kRegisters, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 this
    countUp(w, s, 0, field("ended"), 1);
    s.ret();
    w.defineIn(kHeroClass, "void onProcEnd()", s, kRegisters, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 this, R1 paused
    s.code.op(kOpStore32Member, 0, 1, w.memberOf(field("paused")));
    s.ret();
    w.defineIn(kHeroClass, "void onPause(bool)", s, kRegisters, talatest::kExport);
  }
}

// An npc: only counts its updates.
void addNpc(SceneWriter& w) {
  w.module.addClass(kNpcClass).field("body", "B2dw.Body").field("updates", "int");
  Script s = w.script();  // R0 this
  countUp(w, s, 0, kNpcClass + ".updates", 1);
  s.ret();
  w.defineIn(kNpcClass, "void onProcUpdate()", s, kRegisters, talatest::kExport);
}

// The states: each holds the actor's body; idle does nothing, walk keeps the body going left.
void addStates(SceneWriter& w) {
  w.module.addClass(kIdleState, talatest::kStruct).field("body", "B2dw.Body");
  w.module.addClass(kWalkState, talatest::kStruct).field("body", "B2dw.Body");
  {
    Script s = w.script();
    s.ret();
    w.defineIn(kIdleState, "void procUpdate()", s, kRegisters, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 the state's data
    s.code.op(kOpLoad64Member, 1, 0, w.memberOf(kWalkState + ".body"));
    s.alloc(2, kVector);
    s.call(W, "B2dw.Body", "Zem.Vector2 velocity()const", {2, 1});
    s.loadFloat(3, -stagemap::kWalkSpeed);
    s.code.op(kOpStore32Member, 2, 3, w.memberOf(kVector + ".x"));
    s.call(W, "B2dw.Body", "void resetVelocity(const ref Zem.Vector2)", {1, 2});
    s.code.opBx(kOpReleaseUpper, 0, w.type(kVector));
    s.ret();
    w.defineIn(kWalkState, "void procUpdate()", s, kRegisters, talatest::kExport);
  }
}

// The hero's start-up call: 30 hit points that hang on at 10, then a blow of 30, which leaves a tenth.
void addIntro(SceneWriter& w) {
  w.module.addClass(kIntroClass);
  Script s = w.script();  // R0 the hero
  s.code.op(kOpLoad64Member, 1, 0, w.memberOf(kHeroClass + ".chara"));
  s.call(W, "NObj.SChara", "NObj.HitPoint hitPoint()", {kKeep, 1}).move(2, W);
  s.loadInt(3, 30).call(W, "NObj.HitPoint", "void reset(int)", {2, 3});
  s.loadInt(3, 10).call(W, "NObj.HitPoint", "void setHangOnBorder(int)", {2, 3});
  s.loadInt(3, 30).call(W, "NObj.HitPoint", "void dec(int)", {2, 3});
  s.ret();
  w.defineIn(kIntroClass, "void Exec(" + kHeroClass + ")", s, kRegisters, talatest::kExport);
}

// A state machine of one proc for every character.
void addBuilder(SceneWriter& w) {
  const std::string builder = "NObj.TalaObjectBuilder";
  w.module.addClass(builder);
  Script s = w.script();  // R0 result, R1 the proc count
  s.code.opBx(kOpNew, 4, w.type("Tala.StateChangerClass"));
  s.call(5, "Tala.StateChangerClass", "void this(int)", {4, 1});
  s.move(0, 4);
  s.ret();
  w.defineIn(builder, "object CreateStateChangerClass(int)", s, 8, kExportResult);
}

}  // namespace

void addStageActorClasses(SceneWriter& w) {
  addHero(w);
  addNpc(w);
  addStates(w);
  addIntro(w);
  addBuilder(w);
}

}  // namespace sample

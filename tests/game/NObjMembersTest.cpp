// Every "NObj" member called once through the VM on live objects whose fields all differ, compared with
// the native answer or the effect it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CharaMembersFixture.h"
#include "nobj/CharaList.h"
#include "nobj/HitPoint.h"
#include "nobj/Location.h"
#include "nobj/Script.h"
#include "nobj/StateChanger.h"
#include "talavm/StateChangerClass.h"
#include "talavm/VMRunner.h"

namespace {

using gametest::rawptr::argBool;
using gametest::rawptr::argDecimal;
using gametest::rawptr::argInt;
using gametest::rawptr::argObject;
using gametest::rawptr::argText;
using gametest::rawptr::argVector;
using gametest::Probe;
using gametest::rawptr::Arg;
using gametest::rawptr::Member;
using gametest::rawptr::Table;
using nobj::CharaUpdater;

// The tables below rely on this fixture's runTables, along with updater(), chara() and the probe.
class NObjMembersTest : public gametest::CharaMembersTest {};

// Counts and pause flags of the five lists, "count" or "count p".
std::string lists(CharaUpdater* u) {
  // Lists are read in ListIndex order. The rows show that order to be hero, actor, npc, bg, demo:
  // after addHeroObj and addActorObj this reads "1 1 0 0 0", and an empty paused list reads "0p".
  std::string out;
  for (int l = 0; l < CharaUpdater::kListCount; ++l) {
    const nobj::CharaList& list = u->list(static_cast<CharaUpdater::ListIndex>(l));
    out += (l ? " " : "") + std::to_string(list.count()) + (list.isPaused() ? "p" : "");
  }
  return out;
}

// value, prev, max, min limit, hang-on border (tenfold).
std::array<std::int32_t, 5> state(const nobj::HitPoint& hp) {
  // Tenfold values keep one decimal place as an integer. For example, reset(40) reads 400, and dec
  // with a decimal argument of 25 takes 330 down to 305.
  return {hp.get().tenfoldValue(), hp.getPrev().tenfoldValue(), hp.getMax().tenfoldValue(),
          hp.minLimit().tenfoldValue(), hp.hangOnBorder().tenfoldValue()};
}
using State = std::array<std::int32_t, 5>;

// Rows in a table run in order and build on each other's state. Each row calls one declaration
// through the VM on the object from the table's getter, then checks the probe or the native state.
TEST_F(NObjMembersTest, EveryMemberThroughTheVm) {
  CharaUpdater* u = nullptr;
  nobj::SChara* a = nullptr;
  nobj::Location* loc = nullptr;
  const void* made = nullptr;  // what the last "New" answered
  // This holds the custom object that customOf last made, so a check can compare identity with
  // what the member stored.
  const void* other = nullptr;
  const auto updaterRow = [&](const char* declaration, const char* after, std::vector<Arg> args = {}) {
    // after is captured by value because the row outlives this call; u is read by reference when
    // the check runs, so it sees the updater the setup made.
    return Member{declaration, std::move(args), [&, after](const Probe&) { EXPECT_EQ(lists(u), after); }};
  };
  const auto theChara = [&] { return static_cast<const void*>(a); };
  const std::vector<Arg> withChara = {argObject(theChara)};
  const auto madeArg = argObject([&] { return made; });
  const auto keepMade = [&](const Probe& p) {
    // A New row must probe exactly one non-null pointer. It is kept in made so that the following
    // Delete row receives it through madeArg.
    ASSERT_EQ(p.pointers.size(), 1u);
    EXPECT_NE(p.pointers[0], nullptr);
    made = p.pointers[0];
  };
  nobj::HitPoint* hp = nullptr;
  const auto hpRow = [&](const char* declaration, State after, std::vector<Arg> args = {}) {
    return Member{declaration, std::move(args), [&, after](const Probe&) { EXPECT_EQ(state(*hp), after); }};
  };
  const auto decimalQuery = [&](const char* declaration, util::Decimal (nobj::HitPoint::*native)() const) {
    return Member{declaration, {}, [&, native](const Probe& p) {
                              // The native getter is called when the check runs, so the probed int
                              // is compared with the value after the call.
                              EXPECT_EQ(p.ints, std::vector<std::int32_t>{((*hp).*native)().tenfoldValue()});
                            }};
  };
  // A bool query in a state set natively first.
  const auto boolQuery = [&](const char* declaration, bool (nobj::HitPoint::*native)() const, std::int32_t max,
                             std::int32_t value) {
    return Member{declaration, {},
                            [&, native](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{((*hp).*native)()}); },
                            [&, max, value] {
                              // reset sets the maximum and the value, then set moves only the
                              // value. With max 30 and value 0 isDead holds; with 30 and 30 isFull
                              // holds; isInfinite is tested with max 0 and value 0.
                              hp->reset(max);
                              hp->set(value);
                            }};
  };
  const auto vectorQuery = [&](const char* declaration, zem::Vector2 (nobj::Location::*native)() const) {
    return Member{declaration, {}, [&, native](const Probe& p) {
                              ASSERT_EQ(p.vectors.size(), 1u);
                              EXPECT_EQ(p.vectors[0], ((*loc).*native)());
                            }};
  };
  const auto locationRow = [&](const char* declaration, std::vector<Arg> args, zem::Vector2 pos,
                               zem::Vector2 prev, zem::Vector2 toCenter) {
    // All three vectors are checked after each mutating call, so a setter that also moved prevPos
    // or toCenter would fail.
    return Member{declaration, std::move(args), [&, pos, prev, toCenter](const Probe&) {
                              EXPECT_EQ(loc->pos(), pos);
                              EXPECT_EQ(loc->prevPos(), prev);
                              EXPECT_EQ(loc->toCenter(), toCenter);
                            }};
  };
  const auto pointerQuery = [&](const char* declaration, std::function<const void*()> native) {
    // The native pointer is read when the check runs, after the VM call.
    return Member{declaration, {}, [native](const Probe& p) {
                              EXPECT_EQ(p.pointers, std::vector<const void*>{native()});
                            }};
  };
  const auto customOf = [&](std::int32_t id) {
    // A fresh pinned custom object of that id is made when the argument is built and recorded in
    // other for the identity checks.
    return argObject([this, id, &other] { return other = custom(id); });
  };

  const std::vector<Table> tables = {
      {"NObj.CharaUpdater",
       [&] { return static_cast<const void*>(u); },
       {
           updaterRow("void addHeroObj(const NObj.SChara)", "1 0 0 0 0", withChara),
           updaterRow("void addActorObj(const NObj.SChara)", "1 1 0 0 0", withChara),
           updaterRow("void addNpcObj(const NObj.SChara)", "1 1 1 0 0", withChara),
           updaterRow("void addBgObj(const NObj.SChara)", "1 1 1 1 0", withChara),
           updaterRow("void addDemoObj(const NObj.SChara)", "1 1 1 1 1", withChara),
           {"void update()", {}, [&](const Probe&) {
              // Five lists, each runs the character's three phases.
              EXPECT_EQ(std::count(hits().begin(), hits().end(), "update:1"), 5);
            }},
           updaterRow("void removeNpcObj(const NObj.SChara)", "1 1 0 1 1", withChara),
           updaterRow("void removeHeroObj(const NObj.SChara)", "0 1 0 1 1", withChara),
           updaterRow("void removeBgObj(const NObj.SChara)", "0 1 0 0 1", withChara),
           updaterRow("void removeActorObj(const NObj.SChara)", "0 0 0 0 1", withChara),
           updaterRow("void removeDemoObj(const NObj.SChara)", "0 0 0 0 0", withChara),
           updaterRow("void addNpcObj(const NObj.SChara)", "0 0 1 0 0", withChara),
           updaterRow("void addDemoObj(const NObj.SChara)", "0 0 1 0 1", withChara),
           updaterRow("void clearDemoObj()", "0 0 1 0 0"),
           updaterRow("void pauseActorObj(bool)", "0 0p 1 0 0", {argBool(true)}),
           updaterRow("void pauseBgObj(bool)", "0 0p 1 0p 0", {argBool(true)}),
           updaterRow("void pauseHeroObj(bool)", "0p 0p 1 0p 0", {argBool(true)}),
           updaterRow("void pauseDemoObj(bool)", "0p 0p 1 0p 0p", {argBool(true)}),
           updaterRow("void pauseNpcObj(bool)", "0p 0p 1p 0p 0p", {argBool(true)}),
           updaterRow("void setPauseAll(bool)", "0 0 1 0 0", {argBool(false)}),
           updaterRow("void clearAll()", "0 0 0 0 0"),
           {"NObj.CharaUpdater New()", {}, keepMade},
           {"void Delete(NObj.CharaUpdater)", {madeArg}, [](const Probe&) {}},
       }},
      {"NObj.HitPoint",
       [&] { return static_cast<const void*>(hp); },
       {
           hpRow("void reset(int)", {400, 400, 400, 0, -1}, {argInt(40)}),
           hpRow("void dec(int)", {330, 400, 400, 0, -1}, {argInt(7)}),
           hpRow("void dec(const ref Util.Decimal)", {305, 330, 400, 0, -1}, {argDecimal(25)}),
           hpRow("void inc(int)", {335, 305, 400, 0, -1}, {argInt(3)}),
           hpRow("void inc(const ref Util.Decimal)", {347, 335, 400, 0, -1}, {argDecimal(12)}),
           hpRow("void set(int)", {200, 347, 400, 0, -1}, {argInt(20)}),
           hpRow("void set(const ref Util.Decimal)", {123, 200, 400, 0, -1}, {argDecimal(123)}),
           hpRow("void setMinLimit(int)", {123, 200, 400, 50, -1}, {argInt(5)}),
           hpRow("void setHangOnBorder(int)", {123, 200, 400, 50, 90}, {argInt(9)}),
           decimalQuery("Util.Decimal get()const", &nobj::HitPoint::get),
           decimalQuery("Util.Decimal getPrev()const", &nobj::HitPoint::getPrev),
           decimalQuery("Util.Decimal getMax()const", &nobj::HitPoint::getMax),
           decimalQuery("Util.Decimal minLimit()const", &nobj::HitPoint::minLimit),
           decimalQuery("Util.Decimal hangOnBorder()const", &nobj::HitPoint::hangOnBorder),
           {"float rate()const", {}, [&](const Probe& p) {
              EXPECT_EQ(p.floats, std::vector<float>{hp->rate()});
              // With 12.3 of 40 the rate is about 0.31, away from 1.0, so an answer of full would
              // not pass.
              EXPECT_NE(hp->rate(), 1.0f);
            }},
           hpRow("void resetMinLimit()", {123, 200, 400, 0, 90}),
           hpRow("void resetHangOnBorder()", {123, 200, 400, 0, -1}),
           hpRow("void toMax()", {400, 123, 400, 0, -1}),
           // Dead: not full, not infinite; full: not dead, not infinite; infinite: not dead.
           boolQuery("bool isDead()const", &nobj::HitPoint::isDead, 30, 0),
           boolQuery("bool isFull()const", &nobj::HitPoint::isFull, 30, 30),
           boolQuery("bool isInfinite()const", &nobj::HitPoint::isInfinite, 0, 0),
       }},
      {"NObj.Location",
       [&] { return static_cast<const void*>(loc); },
       {
           locationRow("void setPos(const ref Zem.Vector2)", {argVector(11, 12)}, {11, 12}, {1, 2}, {30, 40}),
           vectorQuery("const Zem.Vector2 pos()const", &nobj::Location::pos),
           vectorQuery("const Zem.Vector2 prevPos()const", &nobj::Location::prevPos),
           vectorQuery("const Zem.Vector2 centerPos()const", &nobj::Location::centerPos),
           vectorQuery("const Zem.Vector2 prevCenterPos()const", &nobj::Location::prevCenterPos),
           vectorQuery("const Zem.Vector2 toCenter()const", &nobj::Location::toCenter),
           locationRow("void updatePrevPos()", {}, {11, 12}, {11, 12}, {30, 40}),
           locationRow("void setToCenter(const ref Zem.Vector2)", {argVector(-3, 5)}, {11, 12}, {11, 12}, {-3, 5}),
           {"NObj.Location New(const ref Zem.Vector2)", {argVector(3, 4)}, [&](const Probe& p) {
              keepMade(p);
              // made holds the pointer that keepMade just took from the probe.
              const auto* l = static_cast<const nobj::Location*>(made);
              EXPECT_EQ(l->pos(), zem::Vector2(3, 4));
              // The one-argument form leaves toCenter at zero.
              EXPECT_EQ(l->toCenter(), zem::Vector2(0, 0));
            }},
           {"void Delete(NObj.Location)", {madeArg}, [](const Probe&) {}},
           {"NObj.Location New(const ref Zem.Vector2,const ref Zem.Vector2)",
            {argVector(5, 6), argVector(7, 8)},
            [&](const Probe& p) {
              keepMade(p);
              const auto* l = static_cast<const nobj::Location*>(made);
              EXPECT_EQ(l->pos(), zem::Vector2(5, 6));
              // The two-argument form starts prevPos equal to pos and takes toCenter from its
              // second vector.
              EXPECT_EQ(l->prevPos(), zem::Vector2(5, 6));
              EXPECT_EQ(l->toCenter(), zem::Vector2(7, 8));
            }},
           {"void Delete(NObj.Location)", {madeArg}, [](const Probe&) {}},
       }},
      {"NObj.SChara",
       theChara,
       {
           {"void setCustom(object)", {customOf(7)}, [&](const Probe&) { EXPECT_EQ(a->custom().get(), other); }},
           pointerQuery("object custom()const", [&] { return a->custom().get(); }),
           pointerQuery("NObj.StateChanger stateChanger()", [&] { return a->stateChanger(); }),
           pointerQuery("NObj.Script script()", [&] { return a->script(); }),
           pointerQuery("NObj.HitPoint hitPoint()", [&] { return a->hitPoint(); }),
           pointerQuery("const NObj.HitPoint hitPoint()const", [&] { return a->hitPoint(); }),
           {"bool isDead()const", {}, [&](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{false}); }},
           {"void dead()", {}, [&](const Probe&) { EXPECT_TRUE(a->isDead()); }},
           {"NObj.SChara New()", {}, [&](const Probe& p) {
              keepMade(p);
              // The new character is put on the bg list natively, so the Delete row can show that
              // deleting removes it from the list.
              u->list(CharaUpdater::kBg).add(static_cast<nobj::SChara*>(const_cast<void*>(made)));
              EXPECT_EQ(lists(u), "0 0 0 1 0");
            }},
           {"void Delete(NObj.SChara)", {madeArg}, [&](const Probe&) { EXPECT_EQ(lists(u), "0 0 0 0 0"); }},
       }},
      {"NObj.Script",
       [&] { return static_cast<const void*>(a->script()); },
       {
           {"void setObj(object)", {customOf(5)}, [&](const Probe&) {
              // setObj stores the id-5 object as target and leaves the callback unset; the log is
              // cleared before this row, so the later rows see only what the runner logs.
              EXPECT_EQ(a->script()->target().get(), other);
              EXPECT_FALSE(a->script()->callbackObject().isValid());
            }, [] { hits().clear(); }},
           {"void setCallback(object)", {customOf(6)}, [&](const Probe&) {
              EXPECT_EQ(a->script()->callbackObject().get(), other);
              // Setting the callback leaves the target as the earlier id-5 object.
              EXPECT_NE(a->script()->target().get(), other);
            }},
           {"void start(string)", {argText("T.S")}, [&](const Probe&) {
              // The callback is a T.Custom, which has no script callbacks, so only the first slice
              // of Exec is logged and the call stays suspended.
              EXPECT_EQ(hits(), std::vector<std::string>{"exec1:0"});
              EXPECT_FALSE(a->script()->isEnd());
            }},
           {"bool isEnd()const", {}, [&](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{false}); }},
           {"void clear()", {}, [&](const Probe&) {
              // clear ends the suspended call without logging anything.
              EXPECT_TRUE(a->script()->isEnd());
              EXPECT_EQ(hits(), std::vector<std::string>{"exec1:0"});
            }},
           {"void start(string,string)", {argText("T.S"), argText("Run")}, [&](const Probe&) {
              // With a function name, start calls T.S.Run instead of Exec, appending run:0 to the
              // earlier hits.
              EXPECT_EQ(hits(), (std::vector<std::string>{"exec1:0", "run:0"}));
            }},
       }},
      {"NObj.StateChanger",
       [&] { return static_cast<const void*>(a->stateChanger()); },
       {
           {"void setNextState(string,register)", {argText("T.Walk"), argBool(false)}, [&](const Probe&) {
              // setNextState only queues the state; the change happens in changeStateIfPossible.
              EXPECT_TRUE(a->stateChanger()->hasNextState());
            }},
           {"bool hasNextState()const", {}, [&](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{true}); }},
           {"void changeStateIfPossible()", {}, [&](const Probe&) {
              // The change consumes the queued state and makes T.Walk current.
              EXPECT_FALSE(a->stateChanger()->hasNextState());
              EXPECT_STREQ(a->stateChanger()->currentStateName(), "T.Walk");
            }},
           {"string currentStateName()const", {}, [&](const Probe& p) {
              EXPECT_EQ(p.texts, std::vector<std::string>{"T.Walk"});
            }},
           // The callback hears the state that ends.
           {"void setCallback(object)", {customOf(8)}, [&](const Probe&) {
              talavm::VMRunner caller(core.get(), 16);
              // setNextState on the machine needs a call context, so a throwaway runner provides
              // one.
              talavm::VMCallContext context(&caller);
              a->stateChanger()->machine()->setNextState("T.Walk", nullptr, &context);
              a->stateChanger()->changeStateIfPossible();
              // Only the id-8 callback logs a change. The earlier hits remain because nothing
              // clears the log between these tables.
              EXPECT_EQ(hits(), (std::vector<std::string>{"exec1:0", "run:0", "changed:8"}));
            }},
       }},
  };
  runTables(gametest::nobjImports(), tables, [&] {
    // The setup makes the objects the getters read: an updater, a character with custom id 1, its
    // hit point, and a location at (1, 2) with toCenter (30, 40). The log is cleared so that
    // update counts start from zero.
    u = updater();
    a = chara(1);
    hp = a->hitPoint();
    loc = nobj::Location::New(zem::Vector2(1, 2), zem::Vector2(30, 40));
    hits().clear();
  });
  // The location was made natively, so it is deleted here. The updater and character were made
  // through updater() and chara(), which hand them to the fixture.
  nobj::Location::Delete(loc);
}

}  // namespace

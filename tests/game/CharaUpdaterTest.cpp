// Updater lists driving characters with hooks: list rules, the order of the three passes, pauses, and
// characters or updaters that change or go while a pass runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NObjFixture.h"

namespace {

using nobj::CharaList;
using nobj::CharaUpdater;
using nobj::SChara;
using Strings = std::vector<std::string>;

// Setup ends by clearing the hits logged while building, so each test's journal starts empty.
class CharaUpdaterTest : public gametest::NObjTest {
protected:
  void SetUp() override {
    addBuilder();
    addCustomClasses();
    build();
    hits().clear();
  }

  // The characters of a list, by the ids of their custom objects.
  static std::vector<int> ids(const CharaList& list) {
    // The id is the first int of each character's custom object, which is the number passed to
    // chara(); every listed character must therefore hold one.
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i) {
      out.push_back(*static_cast<const int*>(static_cast<SChara*>(list.at(i))->custom().get()));
    }
    return out;
  }
};

TEST_F(CharaUpdaterTest, ListRules) {
  // Each row runs ops on a fresh updater, then checks the ids in the demo list, the hits logged
  // during ops and whether the list is paused.
  struct Row {
    const char* name;
    std::function<void(CharaUpdaterTest&, CharaUpdater&)> ops;
    std::vector<int> demo;
    Strings journal;
    bool paused;
  };
  const Row rows[] = {
      {"a character added twice is held once",
       [](CharaUpdaterTest& t, CharaUpdater& u) {
         SChara* a = t.chara(1);
         u.list(CharaUpdater::kDemo).add(a);
         u.list(CharaUpdater::kDemo).add(a);
       },
       {1}, {}, false},
      {"the 65th character stays out",
       [](CharaUpdaterTest& t, CharaUpdater& u) {
         // Sixty-five adds, but only ids 1 to 64 stay, so a list holds at most 64 characters and
         // the extra add is dropped without a report.
         for (int id = 1; id <= 65; ++id) u.list(CharaUpdater::kDemo).add(t.chara(id));
       },
       [] {
         std::vector<int> v;
         for (int id = 1; id <= 64; ++id) v.push_back(id);
         return v;
       }(),
       {}, false},
      {"removing the first of three keeps the order",
       [](CharaUpdaterTest& t, CharaUpdater& u) {
         SChara* a = t.chara(1);
         u.list(CharaUpdater::kDemo).add(a);
         u.list(CharaUpdater::kDemo).add(t.chara(2));
         u.list(CharaUpdater::kDemo).add(t.chara(3));
         // The second remove of the same character changes nothing.
         u.list(CharaUpdater::kDemo).remove(a);
         u.list(CharaUpdater::kDemo).remove(a);
       },
       {2, 3}, {}, false},
      {"pausing twice tells the characters once, in list order",
       [](CharaUpdaterTest& t, CharaUpdater& u) {
         u.list(CharaUpdater::kDemo).add(t.chara(1));
         u.list(CharaUpdater::kDemo).add(t.chara(2));
         // Each character told logs pause:id then paused:1; the second setPause on a list that is
         // already paused logs nothing.
         u.setPause(CharaUpdater::kDemo, true);
         u.setPause(CharaUpdater::kDemo, true);
       },
       {1, 2}, {"pause:1", "paused:1", "pause:2", "paused:1"}, true},
      {"clearAll keeps the pause; a character added later is not told",
       [](CharaUpdaterTest& t, CharaUpdater& u) {
         u.list(CharaUpdater::kDemo).add(t.chara(1));
         // clearAll empties the list but leaves it paused, and character 2 added afterwards gets
         // no pause hooks.
         u.setPauseAll(true);
         u.clearAll();
         u.list(CharaUpdater::kDemo).add(t.chara(2));
       },
       {2}, {"pause:1", "paused:1"}, true},
      {"null is not added",
       [](CharaUpdaterTest&, CharaUpdater& u) { u.list(CharaUpdater::kDemo).add(nullptr); }, {}, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CharaUpdater* u = updater();
    // Hits are cleared after updater() so only what ops does is compared.
    hits().clear();
    row.ops(*this, *u);
    EXPECT_EQ(ids(u->list(CharaUpdater::kDemo)), row.demo);
    EXPECT_EQ(hits(), row.journal);
    EXPECT_EQ(u->list(CharaUpdater::kDemo).isPaused(), row.paused);
    // Each row destroys its updater so that no row sees another row's lists.
    destroy(u);
  }
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(CharaUpdaterTest, ThreePassesOverFiveLists) {
  CharaUpdater* u = updater();
  u->list(CharaUpdater::kDemo).add(chara(5));
  u->list(CharaUpdater::kActor).add(chara(2));
  u->list(CharaUpdater::kHero).add(chara(1));
  // Each pass covers every list before the next pass starts; the ids 1, 2 and 5 show hero, then
  // actor, then demo within each pass.
  u->update();
  EXPECT_EQ(hits(), (Strings{"begin:1", "begin:2", "begin:5", "update:1", "update:2", "update:5", "end:1", "end:2",
                             "end:5"}));

  // A paused list still ends its characters' frames.
  u->setPause(CharaUpdater::kActor, true);
  hits().clear();
  // With actor paused, character 2 skips begin and update but still gets end.
  u->update();
  EXPECT_EQ(hits(), (Strings{"begin:1", "begin:5", "update:1", "update:5", "end:1", "end:2", "end:5"}));

  // Lists already paused are not told again.
  hits().clear();
  // setPauseAll tells only characters 1 and 5, because actor is already paused; after that, only
  // the end pass runs.
  u->setPauseAll(true);
  EXPECT_EQ(hits(), (Strings{"pause:1", "paused:1", "pause:5", "paused:1"}));
  hits().clear();
  u->update();
  EXPECT_EQ(hits(), (Strings{"end:1", "end:2", "end:5"}));
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(CharaUpdaterTest, ACharacterInSeveralListsRunsInEach) {
  CharaUpdater* u = updater();
  SChara* a = chara(1);
  u->list(CharaUpdater::kHero).add(a);
  u->list(CharaUpdater::kBg).add(a);
  u->update();
  // A character listed in both hero and bg runs once per list in every pass.
  EXPECT_EQ(hits(), (Strings{"begin:1", "begin:1", "update:1", "update:1", "end:1", "end:1"}));
}

TEST_F(CharaUpdaterTest, DeletedCharactersLeaveEveryListOfEveryUpdater) {
  CharaUpdater* u = updater();
  CharaUpdater* v = updater();
  SChara* a = chara(1);
  SChara* b = chara(2);
  u->list(CharaUpdater::kHero).add(a);
  u->list(CharaUpdater::kNpc).add(b);
  u->list(CharaUpdater::kNpc).add(a);
  v->list(CharaUpdater::kDemo).add(a);
  // destroy(a) takes a out of both of u's lists and out of v's demo list at once; b keeps its
  // place.
  destroy(a);
  EXPECT_EQ(u->list(CharaUpdater::kHero).count(), 0);
  EXPECT_EQ(ids(u->list(CharaUpdater::kNpc)), std::vector<int>{2});
  EXPECT_EQ(v->list(CharaUpdater::kDemo).count(), 0);
  u->update();
  v->update();
  EXPECT_EQ(hits(), (Strings{"begin:2", "update:2", "end:2"}));
}

// What a character's begin hook does to the hero list [1, 2, 3] while the begin pass runs.
TEST_F(CharaUpdaterTest, ListChangesDuringAPass) {
  // when is the hit after which change runs once; journal is the full expected log of the update.
  struct Row {
    const char* name;
    std::string when;  // the hit during which the change happens
    std::function<void(CharaUpdaterTest&, CharaList&, std::vector<SChara*>&)> change;
    Strings journal;
  };
  // Removing a character during begin still lets every other character begin, but the removed one
  // is absent from later passes; removing a later one skips it at once, an appended one runs in
  // the same pass, and clearing ends every pass.
  const Row rows[] = {
      {"a character removes itself", "begin:1",
       [](CharaUpdaterTest&, CharaList& l, std::vector<SChara*>& c) { l.remove(c[0]); },
       {"begin:1", "begin:2", "begin:3", "update:2", "update:3", "end:2", "end:3"}},
      {"an earlier character is removed", "begin:2",
       [](CharaUpdaterTest&, CharaList& l, std::vector<SChara*>& c) { l.remove(c[0]); },
       {"begin:1", "begin:2", "begin:3", "update:2", "update:3", "end:2", "end:3"}},
      {"a later character is removed", "begin:1",
       [](CharaUpdaterTest&, CharaList& l, std::vector<SChara*>& c) { l.remove(c[2]); },
       {"begin:1", "begin:2", "update:1", "update:2", "end:1", "end:2"}},
      {"an appended character runs in the same pass", "begin:2",
       [](CharaUpdaterTest& t, CharaList& l, std::vector<SChara*>&) { l.add(t.chara(4)); },
       {"begin:1", "begin:2", "begin:3", "begin:4", "update:1", "update:2", "update:3", "update:4", "end:1", "end:2",
        "end:3", "end:4"}},
      {"the list is cleared", "begin:2", [](CharaUpdaterTest&, CharaList& l, std::vector<SChara*>&) { l.clear(); },
       {"begin:1", "begin:2"}},
      {"a character deletes itself in its own phase", "begin:1",
       [](CharaUpdaterTest& t, CharaList&, std::vector<SChara*>& c) { t.destroy(c[0]); },
       {"begin:1", "begin:2", "begin:3", "update:2", "update:3", "end:2", "end:3"}},
      {"a character deletes another that waits", "update:1",
       [](CharaUpdaterTest& t, CharaList&, std::vector<SChara*>& c) { t.destroy(c[1]); },
       {"begin:1", "begin:2", "begin:3", "update:1", "update:3", "end:1", "end:3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CharaUpdater* u = updater();
    CharaList& list = u->list(CharaUpdater::kHero);
    std::vector<SChara*> c{chara(1), chara(2), chara(3)};
    for (SChara* x : c) list.add(x);
    bool done = false;
    // onHit runs after the hit is logged, so hits().back() is the hit just made; done keeps the
    // change to a single run.
    onHit() = [&](talavm::VMCallContext*, const std::string&) {
      if (!done && hits().back() == row.when) {
        done = true;
        row.change(*this, list, c);
      }
    };
    hits().clear();
    u->update();
    EXPECT_EQ(hits(), row.journal);
    // The hook captures this row's locals by reference, so it is dropped before they go out of
    // scope.
    onHit() = nullptr;
    destroy(u);
  }
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(CharaUpdaterTest, AnUpdaterDeletedByItsCharacterGoesAfterItsUpdate) {
  CharaUpdater* u = updater();
  u->list(CharaUpdater::kHero).add(chara(1));
  u->list(CharaUpdater::kActor).add(chara(2));
  onHit() = [&](talavm::VMCallContext*, const std::string&) {
    // Destroying the updater from inside its own update ends the update: character 2 never begins
    // and no later pass runs.
    if (hits().back() == "begin:1") destroy(u);
  };
  u->update();
  EXPECT_EQ(hits(), (Strings{"begin:1"}));

  // The same from a pause phase.
  u = updater();
  u->list(CharaUpdater::kHero).add(chara(3));
  u->list(CharaUpdater::kActor).add(chara(4));
  onHit() = [&](talavm::VMCallContext*, const std::string&) {
    if (hits().back() == "pause:3") destroy(u);
  };
  hits().clear();
  // Both hits come from character 3; character 4 in the actor list is never told once the updater
  // is destroyed mid-call.
  u->setPauseAll(true);
  EXPECT_EQ(hits(), (Strings{"pause:3", "paused:1"}));
  onHit() = nullptr;
  EXPECT_TRUE(reportTexts().empty());
}

}  // namespace

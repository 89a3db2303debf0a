// Every "Save.Manager" member called once through the VM and once natively on five save managers whose
// records hold a value of their own in every counter and a pattern of their own in the flags: the
// answers, the per-run flags, the working record and the stored copies must agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "MemberRows.h"
#include "base/CCData.h"
#include "base/CCUserDefault.h"
#include "bind/Registrar.h"
#include "save/Manager.h"
#include "services/ServiceFixture.h"

namespace {

using namespace gametest::rows;

// A flag that differs by index, by field and by stage.
bool patternBit(int index, int field, int stage) {
  // Mixes the three inputs linearly, adding 1 so that index, field and stage all zero still give a
  // nonzero product, then multiplies in 32-bit unsigned arithmetic, where overflow wraps. Bit 13
  // of the product is the answer. For example, index 0, field 0, stage 0 gives 1 * 2654435761 =
  // 0x9E3779B1, whose bit 13 is set, so the flag is true.
  const std::uint32_t mixed =
      static_cast<std::uint32_t>(index * 7 + field * 5 + stage * 13 + 1) * 2654435761u;
  return ((mixed >> 13) & 1) != 0;
}

// One stage's stored counters and flags. kCommon fills it by aggregate initialisation, so each
// brace list must follow this member order exactly.
struct Common {
  std::int32_t money, medals, stacks, level, reached, costumes, costume, lang;
  std::vector<int> owned, menus;
  bool pauseHint, hint3, hint5, ctrlDefault, bgmOn, seOn, first, firstClear, gameClear, firstShop;
};

// The stored record of stages 0, 2, 3 and 4 (stage 1 is a new player: nothing stored).
save::SaveData storedRecord(int stage) {
  // One entry per stage, indexed by stage. Entry 1 stays empty, because SaveStage stores nothing
  // for stage 1 and never builds that record.
  static const Common kCommon[5] = {
      {1000, 41,   57,    3,     5,     3,    7,     6,    {0, 2, 9}, {1},
       true, true, false, false, false, true, false, true, false,     true},
      {},
      {777,   81,    300,   8,    8,    24,    18,    2,     {},   {0, 1, 2, 3},
       false, false, false, true, true, false, false, false, true, false},
      {55, 85, 12, 6, 6, 1, 0, 8, {0}, {2}, false, false, true, false, false, false, false, true, true, true},
      {4, 30, 41, 2, 2, 21, 21, 1, {}, {0, 3}, true, true, true, false, true, true, true, false, true, false},
  };
  const Common& c = kCommon[stage];
  // setDefault fills every field first, and the lines below overwrite only the ones the stage
  // sets. The serial 40 + stage (stage 3 gives 43) lets observe tell each stage's stored copy
  // apart.
  save::SaveData r{};
  r.setDefault();
  r.serial = 40 + static_cast<std::uint32_t>(stage);
  r.isValid = true;
  save::CommonData& common = r.common;
  common.money = c.money;
  common.medalCount = c.medals;
  common.stackCount = c.stacks;
  common.stageUnlockLevel = c.level;
  common.stageUnlockReached = c.reached;
  common.costumeCount = c.costumes;
  common.currentCostume = c.costume;
  common.lang = c.lang;
  // All costumes are cleared before the listed ones are set. Stage 2 then owns every costume, and
  // stage 4 owns costumes 1 to 21, its "every sold costume" state.
  for (save::Flag& owned : common.getCostume) owned = false;
  for (int costume : c.owned) common.getCostume[costume] = true;
  if (stage == 2)
    for (save::Flag& owned : common.getCostume) owned = true;
  if (stage == 4)
    for (int costume = 1; costume <= 21; ++costume) common.getCostume[costume] = true;
  for (int menu : c.menus) common.menuCleared[menu] = true;
  common.pauseHintDisped = c.pauseHint;
  common.hintCleared3 = c.hint3;
  common.hintCleared5 = c.hint5;
  common.ctrlDefault = c.ctrlDefault;
  common.bgmOn = c.bgmOn;
  common.seOn = c.seOn;
  common.first = c.first;
  common.firstClear = c.firstClear;
  common.gameClear = c.gameClear;
  common.firstShop = c.firstShop;
  // Scores differ by challenge and by stage. For example, challenge 6 in stage 3 scores 100 * 6 +
  // 30 + 3 = 633, which is the value the challengeScore(6) row can read.
  for (int n = 0; n < save::SaveData::kChallengeCount; ++n) {
    save::ChallengeData& challenge = r.challenge[n];
    challenge.score = 100 * n + 10 * stage + 3;
    challenge.enable = patternBit(n, 0, stage);
    challenge.isNew = patternBit(n, 1, stage);
    challenge.cleared = patternBit(n, 2, stage);
    for (int m = 0; m < save::ChallengeData::kMedalCount; ++m)
      challenge.medalGet[m] = patternBit(n, 3 + m, stage);
  }
  // Told apart from the hint 3 and menu flags, and from single medals.
  if (stage == 0) r.challenge[3].cleared = false;
  // All of challenge 7's medals are set here, so the isChallengeMedalGetAll(7) row has a stage
  // where every medal is held.
  if (stage == 2)
    for (save::Flag& medal : r.challenge[7].medalGet) medal = true;
  for (int a = 0; a < save::SaveData::kAchievementCount; ++a) {
    // Achievements 16 and 17 are never unlocked in any stored record, so stage 0's
    // setClearAchievement(16) always changes the working record. An achievement is reported only
    // if it is also unlocked.
    r.achievement[a].unlocked = patternBit(a, 6, stage) && a != 16 && a != 17;
    r.achievement[a].reported = r.achievement[a].unlocked && patternBit(a, 7, stage);
  }
  // The checksum is computed after every field is set, so it covers the final values.
  r.calcChecksum();
  return r;
}

// Each write rewrites the store's file: only what changed is written.
void store(const char* key, const cocos2d::Data& bytes) {
  // A missing key and an empty Data both count as size 0. Storing an empty Data where nothing is
  // held therefore writes nothing, and memcmp is only reached when both sides have bytes.
  auto* defaults = cocos2d::UserDefault::getInstance();
  const cocos2d::Data held = defaults->getDataForKey(key);
  const auto size = [](const cocos2d::Data& d) {
    return d.isNull() ? 0 : static_cast<std::size_t>(d.getSize());
  };
  if (size(held) == size(bytes) &&
      (size(held) == 0 || std::memcmp(held.getBytes(), bytes.getBytes(), size(held)) == 0))
    return;
  defaults->setDataForKey(key, bytes);
}

// The manager of a stage. 0: midgame, in challenge 11 (a tutorial) with unsaved changes (money, and
// achievement 16 that a failed step keeps); 1: a new player; 2: everything done, in challenge 20 after
// the first demo; 3: all medals, no costume, a tutorial left without a challenge; 4: every sold
// costume, back from the boot scene.
struct SaveStage {
  // The stage's record goes to "r0" and an empty entry to "r1" before the manager is created.
  // Stage 1 gets an empty "r0" as well.
  explicit SaveStage(int stage) {
    cocos2d::Data bytes;
    if (stage != 1) {
      const save::SaveData record = storedRecord(stage);
      // The record is copied byte for byte, all sizeof record bytes of it, including the checksum
      // computed above.
      bytes.copy(reinterpret_cast<const unsigned char*>(&record), sizeof record);
    }
    store("r0", bytes);
    store("r1", cocos2d::Data());
    manager = std::make_unique<save::Manager>();
    // These calls run after construction and create the per-run state described for each stage.
    // Stage 1 keeps the manager exactly as constructed.
    switch (stage) {
      case 0:
        manager->setChallengeNo(11, 2, true);
        manager->setMoney(1234);
        manager->setClearAchievement(16);
        break;
      case 2:
        manager->clearBoot();
        manager->doneFirstDemo();
        manager->setChallengeNo(20, 7, true);
        break;
      case 3:
        manager->clearBoot();
        manager->setChallengeNo(9, 1, true);
        // Stage 3 enters a challenge and then leaves it again.
        manager->clearChallengeNo();
        break;
      case 4:
        manager->clearBoot();
        break;
      default:
        break;
    }
  }

  // The per-run flags, the working record word by word and the serial of each stored copy.
  std::string observe() const {
    const save::Manager& m = *manager;
    char text[160];
    std::snprintf(text, sizeof text,
                  "initialized %d boot %d demo %d tutorial %d dirty %d challenge %d page %d lang \"%s\"\n",
                  m.isInitialized(), m.isBoot(), m.isDoneFirstDemo(), m.isTutorial(), m.isDirty(),
                  m.currentChallengeNo(), m.currentPageNo(), m.langCode());
    std::string seen = text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&m.record());
    // The working record is dumped 32 bytes per line, each line opening with its offset padded to
    // four columns; for example, the second line starts "  32:".
    for (std::size_t at = 0; at < sizeof(save::SaveData); at += 32) {
      std::snprintf(text, sizeof text, "%4zu:", at);
      seen += text;
      for (std::size_t i = at; i < at + 32; ++i) {
        std::snprintf(text, sizeof text, " %02x", bytes[i]);
        seen += text;
      }
      seen += "\n";
    }
    for (const char* key : {"r0", "r1"}) {
      const cocos2d::Data entry = cocos2d::UserDefault::getInstance()->getDataForKey(key);
      save::SaveData copy{};
      // Only an entry exactly the size of a record is decoded. A missing or differently sized
      // entry leaves copy zero-filled, so it reports serial 0 and money 0.
      if (!entry.isNull() && entry.getSize() == sizeof copy)
        std::memcpy(&copy, entry.getBytes(), sizeof copy);
      std::snprintf(text, sizeof text, "%s: %zd bytes, serial %u, money %d\n", key,
                    entry.isNull() ? 0 : entry.getSize(), copy.serial, copy.common.money);
      seen += text;
    }
    return seen;
  }
  void took(const Row<SaveStage>&, const Answer&) {}

  // Each SaveStage creates and owns its own manager.
  std::unique_ptr<save::Manager> manager;
};

class SaveMembersTest : public MemberRowsTest {
 protected:
  SaveMembersTest() {
    bind::Holder<"T.Stage"> stage(*core);
    // Scripts reach the manager through this bound "T.Stage" function, which returns
    // save::Manager::getInstance().
    stage.function<"Save.Manager manager()", [] { return save::Manager::getInstance(); }>();
  }

  servicestest::TempServices services;
};

TEST_F(SaveMembersTest, EveryMemberAnswersAndActsAsItsNative) {
  using M = save::Manager;
  using S = SaveStage;
  using A = const Args&;
  // Each adapter wraps a member pointer into a row action taking the stage and the row's
  // arguments. Void members answer with an empty Answer.
  const auto act = [](void (M::*member)()) {
    return [member](S& s, A) {
      (s.manager.get()->*member)();
      return Answer();
    };
  };
  // std::get reads the first argument as int32. If the row supplies another alternative, it throws
  // std::bad_variant_access.
  const auto actOn = [](void (M::*member)(std::int32_t)) {
    return [member](S& s, A a) {
      (s.manager.get()->*member)(std::get<std::int32_t>(a[0]));
      return Answer();
    };
  };
  // For bool setters, each row's argument is a bool literal, such as {true} for setCtrlDefault.
  const auto turn = [](void (M::*member)(bool)) {
    return [member](S& s, A a) {
      (s.manager.get()->*member)(std::get<bool>(a[0]));
      return Answer();
    };
  };
  const auto flag = [](bool (M::*member)() const) {
    return [member](S& s, A) { return Answer((s.manager.get()->*member)()); };
  };
  const auto flagOf = [](bool (M::*member)(std::int32_t) const) {
    return [member](S& s, A a) { return Answer((s.manager.get()->*member)(std::get<std::int32_t>(a[0]))); };
  };
  const auto count = [](std::int32_t (M::*member)() const) {
    return [member](S& s, A) { return Answer((s.manager.get()->*member)()); };
  };
  const auto countOf = [](std::int32_t (M::*member)(std::int32_t) const) {
    return [member](S& s, A a) { return Answer((s.manager.get()->*member)(std::get<std::int32_t>(a[0]))); };
  };
  // Reads the i-th argument as int32. Rows whose members take several arguments use it.
  const auto two = [](A a, int i) { return std::get<std::int32_t>(a[i]); };
  constexpr const char* T = "Save.Manager";
  Table<S> table;
  // Every row runs on five stages, 0 to 4, each built fresh by make.
  table.stages = 5;
  table.make = [](int stage) { return std::make_unique<S>(stage); };
  // Save.LangKind is paired with int here, which is why lang() and setLang go through the int
  // adapters count and actOn.
  table.sameShape = {{"Save.LangKind", "int"}};
  // The arguments are chosen to differ from the stored state. For example, setMoney(4321) matches
  // neither stage 0's stored 1000 nor the 1234 its constructor sets.
  table.rows = {
      {T, "void save()", {}, act(&M::save)},
      {T, "void restore()", {}, act(&M::restore)},
      {T, "void restoreForStep()", {}, act(&M::restoreForStep)},
      {T, "bool isInitialized()const", {}, flag(&M::isInitialized)},
      {T, "bool isBoot()const", {}, flag(&M::isBoot)},
      {T, "void clearBoot()", {}, act(&M::clearBoot)},
      {T, "bool isDoneFirstDemo()const", {}, flag(&M::isDoneFirstDemo)},
      {T, "void doneFirstDemo()", {}, act(&M::doneFirstDemo)},
      {T, "Save.LangKind lang()const", {}, count(&M::lang)},
      {T, "void setLang(Save.LangKind)", {3}, actOn(&M::setLang)},
      {T,
       "void setChallengeNo(int,int,bool)",
       {5, 3, false},
       [&](S& s, A a) {
         // Given {5, 3, false}, this passes 5 and 3 as ints and false as the bool.
         s.manager->setChallengeNo(two(a, 0), two(a, 1), std::get<bool>(a[2]));
         return Answer();
       }},
      {T, "void clearChallengeNo()", {}, act(&M::clearChallengeNo)},
      {T, "bool isValidChallengeNo()const", {}, flag(&M::isValidChallengeNo)},
      {T, "int currentChallengeNo()const", {}, count(&M::currentChallengeNo)},
      {T, "int currentPageNo()const", {}, count(&M::currentPageNo)},
      {T, "int stageUnlockLevel()const", {}, count(&M::stageUnlockLevel)},
      {T, "int stageUnlockPageMax()const", {}, count(&M::stageUnlockPageMax)},
      {T, "int stageUnlockNeedCount()const", {}, count(&M::stageUnlockNeedCount)},
      {T, "bool isUnlockDemo()const", {}, flag(&M::isUnlockDemo)},
      {T, "void clearUnlockDemo()", {}, act(&M::clearUnlockDemo)},
      {T, "bool isHintCleared(int)const", {3}, flagOf(&M::isHintCleared)},
      {T, "void setHintCleared(int)", {5}, actOn(&M::setHintCleared)},
      {T, "void setPauseHintDisped()", {}, act(&M::setPauseHintDisped)},
      {T, "bool isPauseHintDisped()const", {}, flag(&M::isPauseHintDisped)},
      {T, "bool isMenuCleared(int)const", {1}, flagOf(&M::isMenuCleared)},
      {T, "void setMenuCleared(int)", {2}, actOn(&M::setMenuCleared)},
      {T, "void setMoney(int)", {4321}, actOn(&M::setMoney)},
      {T, "int money()const", {}, count(&M::money)},
      {T, "int medalCount()const", {}, count(&M::medalCount)},
      {T, "bool isGetAllMedal()const", {}, flag(&M::isGetAllMedal)},
      {T, "void addStackCount(int)", {45}, actOn(&M::addStackCount)},
      {T, "void setCtrlDefault(bool)", {true}, turn(&M::setCtrlDefault)},
      {T, "bool isCtrlDefault()const", {}, flag(&M::isCtrlDefault)},
      {T, "void setBgmOn(bool)", {true}, turn(&M::setBgmOn)},
      {T, "void setSeOn(bool)", {false}, turn(&M::setSeOn)},
      {T, "bool isBgmOn()const", {}, flag(&M::isBgmOn)},
      {T, "bool isSeOn()const", {}, flag(&M::isSeOn)},
      {T, "void setCurrentCostume(int)", {12}, actOn(&M::setCurrentCostume)},
      {T, "int currentCostume()const", {}, count(&M::currentCostume)},
      {T, "void setGetCostume(int)", {13}, actOn(&M::setGetCostume)},
      {T, "bool isGetCostume(int)const", {9}, flagOf(&M::isGetCostume)},
      {T, "bool isGetAnyCostume()const", {}, flag(&M::isGetAnyCostume)},
      {T, "bool isGetAllSoldCostume()const", {}, flag(&M::isGetAllSoldCostume)},
      {T, "void clearFirstShop()", {}, act(&M::clearFirstShop)},
      {T, "bool isFirstShop()const", {}, flag(&M::isFirstShop)},
      {T, "bool isFirst()const", {}, flag(&M::isFirst)},
      {T, "bool isFirstClear()const", {}, flag(&M::isFirstClear)},
      {T, "void clearFirstClear()", {}, act(&M::clearFirstClear)},
      {T, "bool isGameClear()const", {}, flag(&M::isGameClear)},
      {T, "void setGameClear()", {}, act(&M::setGameClear)},
      {T, "bool isDemoScene()const", {}, flag(&M::isDemoScene)},
      {T, "bool isTutorial()const", {}, flag(&M::isTutorial)},
      {T, "void setChallengePlayed(int)", {8}, actOn(&M::setChallengePlayed)},
      {T, "void setChallengeMiss(int)", {26}, actOn(&M::setChallengeMiss)},
      {T,
       "void setChallengeCleared(int,int)",
       {14, 3456},
       [&](S& s, A a) {
         s.manager->setChallengeCleared(two(a, 0), two(a, 1));
         return Answer();
       }},
      {T,
       "void setChallengeMedalGet(int,int)",
       {5, 2},
       [&](S& s, A a) {
         s.manager->setChallengeMedalGet(two(a, 0), two(a, 1));
         return Answer();
       }},
      {T,
       "void setChallengeMedalGet(int)",
       {1},
       [&](S& s, A a) {
         s.manager->setChallengeMedalGet(two(a, 0));
         return Answer();
       }},
      {T, "int challengeMedalCount(int)const", {6}, countOf(&M::challengeMedalCount)},
      {T, "int challengeScore(int)const", {6}, countOf(&M::challengeScore)},
      {T, "bool isChallengeEnable(int)const", {3}, flagOf(&M::isChallengeEnable)},
      {T, "bool isChallengeNew(int)const", {4}, flagOf(&M::isChallengeNew)},
      {T, "bool isChallengeCleared(int)const", {5}, flagOf(&M::isChallengeCleared)},
      {T,
       "bool isChallengeMedalGet(int,int)const",
       {5, 1},
       [&](S& s, A a) { return Answer(s.manager->isChallengeMedalGet(two(a, 0), two(a, 1))); }},
      {T,
       "bool isChallengeMedalGet(int)const",
       {2},
       [&](S& s, A a) { return Answer(s.manager->isChallengeMedalGet(two(a, 0))); }},
      {T, "bool isChallengeMedalGetAll(int)const", {7}, flagOf(&M::isChallengeMedalGetAll)},
      {T, "void setClearAchievement(int)", {20}, actOn(&M::setClearAchievement)},
  };
  // Expects exactly one row for each member that saveInterface declares.
  expectOneRowPerMember(gametest::saveInterface(), table);
  // Every row's script reaches its object through the expression "manager".
  writeRows(table, [](const std::string&) -> std::string { return "manager"; });
  // The per-stage hook here does nothing.
  checkRows(table, std::function<void(S*)>([](S*) {}));
}

}  // namespace

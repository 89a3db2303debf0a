// The save manager on a temporary writable folder: the two alternating keys, loading, the
// achievement triggers and their reports, and the checked indexes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "save/Manager.h"
#include "save/SaveData.h"

namespace {

using save::Manager;
using save::SaveData;
using servicestest::bytesOf;
using servicestest::signIn;

// Collects the index of every unlocked achievement, over all kAchievementCount slots.
std::set<int> unlockedOf(const Manager& m) {
  std::set<int> unlocked;
  for (int i = 0; i < SaveData::kAchievementCount; ++i)
    if (m.achievementData(i).unlocked) unlocked.insert(i);
  return unlocked;
}

// Records each connection status and each unlocked achievement name in call order, so tests can
// count how often an achievement was reported.
class RecordingListener : public sdkbox::SdkboxPlayListener {
public:
  void onConnectionStatusChanged(bool connected) override { statuses.push_back(connected); }
  void onAchievementUnlocked(const std::string& name, bool) override { unlocked.push_back(name); }
  std::vector<bool> statuses;
  std::vector<std::string> unlocked;
};

class SaveManagerTest : public servicestest::ServiceTest {
protected:
  // The stored copy under `key`, or nothing.
  bool stored(const char* key, SaveData& record) {
    const cocos2d::Data entry = store()->getDataForKey(key);
    // A missing entry, or one whose size is not sizeof(SaveData), counts as not stored.
    // storedSerial then gives 0, which the tests read as "nothing under this key".
    if (entry.isNull() || entry.getSize() != static_cast<ssize_t>(sizeof record)) return false;
    std::memcpy(&record, entry.getBytes(), sizeof record);
    return true;
  }
  std::uint32_t storedSerial(const char* key) {
    SaveData record{};
    return stored(key, record) ? record.serial : 0;
  }
  void writeStored(const char* key, SaveData record) {
    // The checksum is computed over the record as given, so a record with a bad version or serial
    // still passes the checksum and fails only its own check.
    record.calcChecksum();
    cocos2d::Data bytes;
    bytes.copy(reinterpret_cast<const unsigned char*>(&record), sizeof record);
    store()->setDataForKey(key, bytes);
  }
  // A valid record as this program writes it.
  static SaveData validRecord(std::uint32_t serial) {
    SaveData record{};
    record.setDefault();
    record.isValid = true;
    record.serial = serial;
    return record;
  }
  // The next start of the program: the store read again from its file.
  std::unique_ptr<Manager> restart(std::unique_ptr<Manager>& old) {
    // The old manager goes first. Destroying the UserDefault instance then makes the next manager
    // read the store back from its file, not from memory.
    old.reset();
    cocos2d::UserDefault::destroyInstance();
    return std::make_unique<Manager>();
  }
  std::string storeFile() { return files_test::readFile(userFile("UserDefault.xml")); }
  // A manager started without save data and saved once, so that it stands clean.
  std::unique_ptr<Manager> cleanManager() {
    auto m = std::make_unique<Manager>();
    // After this first save, the record is written under "r0" with serial 1 and isDirty is false.
    m->save();
    return m;
  }
  static void giveMedals(Manager& m, int count) {
    // Medal i goes to challenge i / 3, slot i % 3. So 9 medals fill challenges 0 to 2, and 81 fill
    // every slot of all 27 challenges.
    for (int i = 0; i < count; ++i) m.setChallengeMedalGet(i / 3, i % 3);
  }
};

TEST_F(SaveManagerTest, FirstStartTakesDefaultsAndWritesTheKeysInTurn) {
  Manager m;
  EXPECT_EQ(Manager::getInstance(), &m);
  EXPECT_TRUE(m.isInitialized());
  EXPECT_TRUE(m.isTutorial());
  EXPECT_TRUE(m.isBoot());
  EXPECT_TRUE(m.isDirty());
  EXPECT_TRUE(m.record().isValid);
  EXPECT_EQ(m.lang(), 0);
  EXPECT_STREQ(m.langCode(), "EN");
  EXPECT_EQ(m.currentChallengeNo(), -1);
  EXPECT_EQ(m.currentPageNo(), -1);

  // Writes alternate between keys, starting with "r0": serial 1 goes to r0, 2 to r1, 3 to r0
  // again.
  m.save();
  EXPECT_FALSE(m.isInitialized());
  EXPECT_FALSE(m.isDirty());
  EXPECT_EQ(storedSerial("r0"), 1u);
  EXPECT_EQ(storedSerial("r1"), 0u) << "nothing under r1 yet";

  m.setMoney(10);
  m.save();
  EXPECT_EQ(storedSerial("r0"), 1u);
  EXPECT_EQ(storedSerial("r1"), 2u);

  m.setMoney(20);
  m.save();
  SaveData r0{};
  ASSERT_TRUE(stored("r0", r0));
  EXPECT_EQ(r0.serial, 3u);
  EXPECT_EQ(r0.common.money, 20);
  EXPECT_EQ(r0.checksum, r0.computeChecksum());
  EXPECT_EQ(bytesOf(r0), bytesOf(m.record()));
}

TEST_F(SaveManagerTest, SaveWithoutChangeWritesNothing) {
  Manager m;
  m.save();
  const std::string after = storeFile();
  m.save();
  EXPECT_EQ(storeFile(), after);

  m.setMoney(5);
  // restore returns the record to the last write, so the following save has nothing to store.
  m.restore();
  m.save();
  m.setCtrlDefault(true);  // unchanged: no write access
  m.save();
  EXPECT_EQ(storeFile(), after);
  EXPECT_EQ(storedSerial("r0"), 1u);
}

TEST_F(SaveManagerTest, NextStartReadsWhatTheLastWrote) {
  auto m = std::make_unique<Manager>();
  m->setMoney(111);
  m->save();
  m->setMoney(222);
  m->setGetCostume(3);
  m->save();  // r1, serial 2

  // The restart takes r1 with serial 2 as the newest copy. isBoot is set again, while the tutorial
  // state comes from the stored record.
  m = restart(m);
  EXPECT_FALSE(m->isInitialized());
  EXPECT_FALSE(m->isDirty());
  EXPECT_TRUE(m->isBoot());
  EXPECT_FALSE(m->isTutorial());
  EXPECT_EQ(m->money(), 222);
  EXPECT_TRUE(m->isGetCostume(3));

  m->setMoney(333);
  m->save();
  EXPECT_EQ(storedSerial("r0"), 3u) << "the write after r1 goes to r0";
  EXPECT_EQ(storedSerial("r1"), 2u);
}

// Here r1 holds the top serial 4294967295, so it wins over r0 with 4294967294.
TEST_F(SaveManagerTest, SerialWrapsToOneUnderBothKeys) {
  SaveData last = validRecord(4294967295u);
  last.common.money = 7;
  writeStored("r1", last);
  writeStored("r0", validRecord(4294967294u));

  auto m = std::make_unique<Manager>();
  EXPECT_EQ(m->money(), 7);
  m->setMoney(8);
  // The serial wraps to 1 and is written under both keys. Had r1 kept 4294967295, the next start
  // would rank it above serial 1 and read the older money 7.
  m->save();
  EXPECT_EQ(storedSerial("r0"), 1u);
  EXPECT_EQ(storedSerial("r1"), 1u);

  m = restart(m);
  EXPECT_EQ(m->money(), 8);
  m->setMoney(9);
  m->save();
  // Both keys now hold serial 1, and a tie is settled in favour of r0 (next test). So r0 counts as
  // read and the next write goes to r1.
  EXPECT_EQ(storedSerial("r1"), 2u) << "r0 was read, so the next write goes to r1";
  EXPECT_EQ(storedSerial("r0"), 1u);
}

// With equal serials, r0 is taken (money 1) and r1 counts as the older copy. The next write
// therefore goes to r1 with serial 5 + 1 = 6.
TEST_F(SaveManagerTest, EqualSerialsFavourR0) {
  SaveData a = validRecord(5), b = validRecord(5);
  a.common.money = 1;
  b.common.money = 2;
  writeStored("r0", a);
  writeStored("r1", b);
  Manager m;
  EXPECT_EQ(m.money(), 1);
  m.setMoney(3);
  m.save();
  EXPECT_EQ(storedSerial("r1"), 6u);
}

// A 3-byte entry under r0 fails the size check. It must be logged by key name, copied unchanged to
// "r0.rejected", and skipped in favour of r1.
TEST_F(SaveManagerTest, DamagedEntryIsKeptAsideAndSkipped) {
  SaveData good = validRecord(2);
  good.common.money = 42;
  writeStored("r1", good);
  const unsigned char junk[] = {1, 2, 3};
  cocos2d::Data damaged;
  damaged.copy(junk, sizeof junk);
  store()->setDataForKey("r0", damaged);

  testing::internal::CaptureStdout();
  Manager m;
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("\"r0\""), std::string::npos) << log;
  EXPECT_EQ(m.money(), 42);
  const cocos2d::Data kept = store()->getDataForKey("r0.rejected");
  ASSERT_EQ(kept.getSize(), 3);
  EXPECT_EQ(std::memcmp(kept.getBytes(), junk, 3), 0);
  EXPECT_TRUE(store()->getDataForKey("r1.rejected").isNull());
}

TEST_F(SaveManagerTest, NoValidCopyTakesDefaults) {
  SaveData wrongVersion = validRecord(3);
  wrongVersion.version = 2;
  writeStored("r0", wrongVersion);
  writeStored("r1", validRecord(0));
  // Version 2 and serial 0 are both rejected. The manager then starts like a first start:
  // defaults, dirty, and a first write to r0 with serial 1. The captured output only keeps the log
  // off the console.
  testing::internal::CaptureStdout();
  Manager m;
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(m.isInitialized());
  EXPECT_TRUE(m.isDirty());
  m.save();
  EXPECT_EQ(storedSerial("r0"), 1u);
}

TEST_F(SaveManagerTest, DeviceLanguageThroughLang) {
  servicestest::LanguageApp app;
  struct Case {
    const char* lang;
    std::int32_t want;
    const char* code;
  };
  // Each case gives a device language string and the expected lang and code. Both Chinese regions
  // map to 7, Japanese maps to 5 with an empty code, and an unknown or unset language falls back
  // to 0 with "EN".
  const Case cases[] = {
      {"fr_FR.UTF-8", 1, "FR"}, {"it_IT", 2, "IT"},       {"de_DE.UTF-8", 3, "GR"}, {"es_ES", 4, "SP"},
      {"ja_JP.UTF-8", 5, ""},   {"zh_CN.UTF-8", 7, "TC"}, {"zh_TW", 7, "TC"},       {"ko_KR", 8, "KR"},
      {"nl_NL", 0, "EN"},       {"en_US", 0, "EN"},       {nullptr, 0, "EN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(unset)");
    servicestest::ScopedLang lang(c.lang);
    Manager m;
    EXPECT_EQ(m.lang(), c.want);
    EXPECT_STREQ(m.langCode(), c.code);
  }
}

TEST_F(SaveManagerTest, SetLangUpdatesTheCode) {
  Manager m;
  // setLang stores any value as given. Only the code falls back, to "EN", for values without one,
  // such as 9 and -1.
  const std::pair<std::int32_t, const char*> cases[] = {{6, "SC"}, {5, ""}, {8, "KR"}, {9, "EN"}, {-1, "EN"}, {3, "GR"}};
  for (const auto& [lang, code] : cases) {
    m.setLang(lang);
    EXPECT_EQ(m.lang(), lang);
    EXPECT_STREQ(m.langCode(), code) << lang;
  }
}

TEST_F(SaveManagerTest, AchievementTriggers) {
  struct Case {
    const char* name;
    std::function<void(Manager&)> calls;
    std::set<int> unlocked;
    bool dirty;
  };
  // Clears with score 100, below the 3000 score trigger, so only the achievement for that costume
  // and challenge can unlock.
  auto clearWearing = [](int costume, int challenge, int score = 100) {
    return [=](Manager& m) {
      m.setCurrentCostume(costume);
      m.setChallengeCleared(challenge, score);
    };
  };
  // Each case lists every achievement its calls should unlock. Medals unlock at 9, 27 and up to
  // 81; scores at 3000, 4000 and 5000; and stacks at running totals of 40 and 80 (20 + 60) up to
  // 240. dirty false shows that repeats, unchanged switches, hint kind 4 and the per-run flags
  // leave the record clean.
  const Case cases[] = {
      {"clearFirstClear", [](Manager& m) { m.clearFirstClear(); }, {0}, true},
      {"8 medals", [](Manager& m) { giveMedals(m, 8); }, {}, true},
      {"9 medals", [](Manager& m) { giveMedals(m, 9); }, {1}, true},
      {"27 medals", [](Manager& m) { giveMedals(m, 27); }, {1, 2}, true},
      {"81 medals", [](Manager& m) { giveMedals(m, 81); }, {1, 2, 3, 4}, true},
      {"a medal twice", [](Manager& m) { giveMedals(m, 9), m.save(), m.setChallengeMedalGet(0, 0); }, {1}, false},
      {"score 2999", [](Manager& m) { m.setChallengeCleared(0, 2999); }, {}, true},
      {"score 3000", [](Manager& m) { m.setChallengeCleared(0, 3000); }, {5}, true},
      {"score 4000", [](Manager& m) { m.setChallengeCleared(0, 4000); }, {5, 6}, true},
      {"score 5000", [](Manager& m) { m.setChallengeCleared(0, 5000); }, {5, 6, 7}, true},
      {"stack 39", [](Manager& m) { m.addStackCount(39); }, {}, true},
      {"stack 40", [](Manager& m) { m.addStackCount(40); }, {8}, true},
      {"stack 20 + 60", [](Manager& m) { m.addStackCount(20), m.addStackCount(60); }, {8, 9}, true},
      {"stack 240", [](Manager& m) { m.addStackCount(240); }, {8, 9, 10, 11}, true},
      {"costume 1", [](Manager& m) { m.setGetCostume(1); }, {12}, true},
      {"costumes 1-10", [](Manager& m) { for (int c = 1; c <= 10; ++c) m.setGetCostume(c); }, {12, 13}, true},
      {"costumes 1-21", [](Manager& m) { for (int c = 1; c <= 21; ++c) m.setGetCostume(c); }, {12, 13, 14}, true},
      {"costumes 22, 23", [](Manager& m) { m.setGetCostume(22), m.setGetCostume(23); }, {}, true},
      {"costume 0 owned already", [](Manager& m) { m.setGetCostume(0); }, {}, false},
      {"setGameClear", [](Manager& m) { m.setGameClear(); }, {15}, true},
      {"miss 8", [](Manager& m) { m.setChallengeMiss(8); }, {16}, true},
      {"miss 26", [](Manager& m) { m.setChallengeMiss(26); }, {17}, true},
      {"miss 7", [](Manager& m) { m.setChallengeMiss(7); }, {}, true},
      {"costume 5 clears 6", clearWearing(5, 6), {18}, true},
      {"costume 6 clears 8", clearWearing(6, 8), {18}, true},
      {"costume 5 clears 9", clearWearing(5, 9), {}, true},
      {"costume 15 clears 4", clearWearing(15, 4), {19}, true},
      {"costume 18 clears 25", clearWearing(18, 25), {20}, true},
      {"costume 13 clears 16", clearWearing(13, 16), {21}, true},
      {"costume 19 clears 16", clearWearing(19, 16), {21}, true},
      {"costume 9 clears 16", clearWearing(9, 16), {23}, true},
      {"costume 7 clears 10", clearWearing(7, 10), {22}, true},
      {"costume 9 clears 15", clearWearing(9, 15), {23}, true},
      {"costume 9 clears 17", clearWearing(9, 17), {23}, true},
      {"costume 9 clears 14", clearWearing(9, 14), {}, true},
      {"setClearAchievement 24", [](Manager& m) { m.setClearAchievement(24); }, {24}, true},
      {"setClearAchievement twice", [](Manager& m) { m.setClearAchievement(24), m.save(), m.setClearAchievement(24); },
       {24}, false},
      {"switches unchanged", [](Manager& m) { m.setCtrlDefault(true), m.setBgmOn(true), m.setSeOn(true); }, {}, false},
      {"switch changed", [](Manager& m) { m.setSeOn(false); }, {}, true},
      {"hint kind 4", [](Manager& m) { m.setHintCleared(4); }, {}, false},
      {"hint kind 3", [](Manager& m) { m.setHintCleared(3); }, {}, true},
      {"per-run flags", [](Manager& m) { m.clearBoot(), m.doneFirstDemo(), m.setChallengeNo(3, 1, true); }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys are cleared so each case's cleanManager starts from defaults. Otherwise it would
    // read the previous case's write.
    store()->setDataForKey("r0", cocos2d::Data::Null);
    store()->setDataForKey("r1", cocos2d::Data::Null);
    auto m = cleanManager();
    c.calls(*m);
    EXPECT_EQ(unlockedOf(*m), c.unlocked);
    // cleanManager saved already, so dirty reflects only this case's calls.
    EXPECT_EQ(m->isDirty(), c.dirty);
  }
}

// The stored best score of 5000 stays as it is. Clearing with 1000 still marks the challenge
// cleared and enables the next one, but unlocks no score achievement, because the triggers look at
// the new score.
TEST_F(SaveManagerTest, ScoreTriggersUseTheNewScoreNotTheBest) {
  SaveData record = validRecord(1);
  record.challenge[5].score = 5000;
  writeStored("r0", record);
  Manager m;
  m.setChallengeCleared(5, 1000);
  EXPECT_EQ(m.challengeScore(5), 5000);
  EXPECT_TRUE(m.isChallengeCleared(5));
  EXPECT_TRUE(m.isChallengeEnable(6));
  EXPECT_TRUE(unlockedOf(m).empty());
}

// Clearing challenge 26 first sets the first-clear and demo flags and enables no next challenge. A
// later clear of challenge 0 resets both flags and enables challenge 1.
TEST_F(SaveManagerTest, ClearingAChallenge) {
  Manager m;
  m.setChallengeNo(26, 4, true);
  EXPECT_TRUE(m.isFirst());
  m.setChallengeCleared(26, 10);
  EXPECT_FALSE(m.isTutorial());
  EXPECT_FALSE(m.isFirst());
  EXPECT_TRUE(m.isFirstClear());
  EXPECT_TRUE(m.isDemoScene());
  EXPECT_FALSE(m.isChallengeNew(26));
  EXPECT_FALSE(m.isChallengeEnable(25)) << "the last challenge enables nothing";
  m.setChallengeCleared(0, 10);
  EXPECT_FALSE(m.isFirstClear());
  EXPECT_FALSE(m.isDemoScene());
  EXPECT_TRUE(m.isChallengeEnable(1));
}

// The level reached rises with medals, but the level only catches up on clearUnlockDemo. Page max
// is level + 1. The medals needed are 5 at level 0 and 10 at level 1.
TEST_F(SaveManagerTest, UnlockDemoTrailsTheReachedLevel) {
  Manager m;
  EXPECT_EQ(m.stageUnlockNeedCount(), 5);
  giveMedals(m, 5);
  EXPECT_EQ(m.record().common.stageUnlockReached, 1);
  EXPECT_EQ(m.stageUnlockLevel(), 0);
  EXPECT_EQ(m.stageUnlockPageMax(), 1);
  EXPECT_TRUE(m.isUnlockDemo());
  m.clearUnlockDemo();
  EXPECT_EQ(m.stageUnlockLevel(), 1);
  EXPECT_EQ(m.stageUnlockPageMax(), 2);
  EXPECT_FALSE(m.isUnlockDemo());
  EXPECT_EQ(m.stageUnlockNeedCount(), 10);

  // A single clearUnlockDemo moves the level all the way to the level reached, 8. The need count
  // there is 81, all the medals.
  giveMedals(m, 81);
  m.clearUnlockDemo();
  EXPECT_EQ(m.stageUnlockLevel(), 8);
  EXPECT_EQ(m.stageUnlockPageMax(), 9);
  EXPECT_EQ(m.stageUnlockNeedCount(), 81);
  EXPECT_TRUE(m.isGetAllMedal());
  EXPECT_EQ(m.medalCount(), 81);
  EXPECT_TRUE(m.isChallengeMedalGetAll(0));
  EXPECT_EQ(m.challengeMedalCount(26), 3);
}

TEST_F(SaveManagerTest, MoneyAndStackLimits) {
  Manager m;
  // Money is clamped to 0..9999999, and the stack count saturates at INT_MAX and INT_MIN instead
  // of wrapping.
  const std::pair<std::int32_t, std::int32_t> money[] = {{-5, 0}, {10000000, 9999999}, {123, 123}, {INT_MIN, 0}};
  for (const auto& [given, kept] : money) {
    m.setMoney(given);
    EXPECT_EQ(m.money(), kept) << given;
  }
  m.addStackCount(INT_MAX);
  m.addStackCount(1);
  EXPECT_EQ(m.record().common.stackCount, INT_MAX);
  m.addStackCount(INT_MIN);
  m.addStackCount(INT_MIN);
  EXPECT_EQ(m.record().common.stackCount, INT_MIN);
}

// Costume 22 adds to costumeCount but is not among the sold costumes and does not trigger
// achievement 12. Costumes 1 to 21 complete the sold set, making the count 22.
TEST_F(SaveManagerTest, CostumeTwentyTwoIsNotSold) {
  Manager m;
  m.setGetCostume(22);
  EXPECT_EQ(m.record().common.costumeCount, 1);
  EXPECT_TRUE(m.isGetAnyCostume());
  EXPECT_FALSE(m.isGetAllSoldCostume());
  EXPECT_FALSE(m.achievementData(12).unlocked);
  for (int c = 1; c <= 21; ++c) m.setGetCostume(c);
  EXPECT_TRUE(m.isGetAllSoldCostume());
  EXPECT_EQ(m.record().common.costumeCount, 22);
}

// restore brings back the exact bytes of the last write, including achievements unlocked since
// then.
TEST_F(SaveManagerTest, RestoreDropsEverySinceTheLastWrite) {
  Manager m;
  m.save();
  const auto saved = bytesOf(m.record());
  m.setMoney(50);
  m.setClearAchievement(3);
  m.setChallengeMiss(8);
  m.restore();
  EXPECT_FALSE(m.isDirty());
  EXPECT_EQ(bytesOf(m.record()), saved);
}

TEST_F(SaveManagerTest, RestoreForStepKeepsTheMissAchievements) {
  Manager m;
  m.save();
  m.setMoney(50);
  m.setChallengeMiss(8);
  // The step earned achievement 16, so restoreForStep drops the rest of the step but keeps 16 and
  // writes at once. The first save used r0, so this write lands in r1.
  m.restoreForStep();
  EXPECT_FALSE(m.isDirty());
  EXPECT_TRUE(m.achievementData(16).unlocked);
  EXPECT_EQ(m.money(), 0);
  EXPECT_TRUE(m.isChallengeNew(8)) << "the rest of the step is dropped";
  SaveData r1{};
  ASSERT_TRUE(stored("r1", r1)) << "written at once";
  EXPECT_TRUE(r1.achievement[16].unlocked);
  EXPECT_EQ(r1.common.money, 0);

  // Without such a change it is a restore.
  const std::string file = storeFile();
  // A miss of challenge 7 earns nothing, so restoreForStep acts as a plain restore and the store
  // file stays byte for byte.
  m.setMoney(60);
  m.setChallengeMiss(7);
  m.restoreForStep();
  EXPECT_EQ(m.money(), 0);
  EXPECT_FALSE(m.isDirty());
  EXPECT_EQ(storeFile(), file);
}

// Misses of challenges 8 and 26 earn achievements 16 and 17; a step thrown away keeps whichever of
// them it earned, drops every other change, and the kept ones are stored at once.
TEST_F(SaveManagerTest, RestoreForStepKeepsEachMissAchievementAndNothingElse) {
  const struct {
    std::vector<int> misses;
    std::set<int> kept;
  } cases[] = {{{8}, {16}}, {{26}, {17}}, {{8, 26}, {16, 17}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "misses " << c.misses.size() << ", first " << c.misses.front());
    // A first start, without save data.
    cocos2d::UserDefault::destroyInstance();
    // Removing the file as well as the instance makes each case a true first start.
    std::filesystem::remove(userFile("UserDefault.xml"));
    std::unique_ptr<Manager> m = cleanManager();
    m->setMoney(50);
    m->setClearAchievement(3);
    for (int challenge : c.misses) m->setChallengeMiss(challenge);
    m->restoreForStep();
    EXPECT_EQ(unlockedOf(*m), c.kept);
    EXPECT_EQ(m->money(), 0);
    EXPECT_FALSE(m->isDirty());
    // The restart reads the stored copy, which shows the kept achievements were written, not only
    // held in memory.
    std::unique_ptr<Manager> next = restart(m);
    EXPECT_EQ(unlockedOf(*next), c.kept) << "stored at once";
  }
}

// An achievement unlocked while signed out is not reported. After sign-in it is reported only
// together with a write that has a change, and that write stores its reported mark.
TEST_F(SaveManagerTest, UnlockedWhileSignedOutIsReportedOnceAfterSignIn) {
  RecordingListener listener;
  sdkbox::SdkboxPlay::setListener(&listener);
  Manager m;
  m.setClearAchievement(3);
  m.save();
  EXPECT_TRUE(listener.unlocked.empty());
  EXPECT_FALSE(m.achievementData(3).reported);

  signIn();
  m.save();
  EXPECT_TRUE(listener.unlocked.empty()) << "a save without change reports nothing";

  m.setMoney(1);
  m.save();
  EXPECT_EQ(listener.unlocked, std::vector<std::string>{"achievement_03"});
  EXPECT_FALSE(m.isDirty()) << "the reported marks went out with the write";
  SaveData written{};
  // Serials alternate keys from r0 with serial 1, so an odd serial sits under r0 and an even one
  // under r1.
  ASSERT_TRUE(stored(m.record().serial % 2 ? "r0" : "r1", written));
  EXPECT_TRUE(written.achievement[3].reported);

  const std::string file = storeFile();
  m.save();
  EXPECT_EQ(storeFile(), file);
  m.setMoney(2);
  m.save();
  EXPECT_EQ(listener.unlocked.size(), 1u);
}

// Every call below uses an index outside its range: menu 0..3, costume 0..23, challenge 0..26,
// medal slot 0..2, achievement 0..24. None of them may change a byte or mark the record dirty.
TEST_F(SaveManagerTest, OutOfRangeIndexesChangeNothing) {
  auto m = cleanManager();
  const auto before = bytesOf(m->record());
  m->setMenuCleared(-1);
  m->setMenuCleared(4);
  m->setGetCostume(-1);
  m->setGetCostume(24);
  m->setChallengePlayed(27);
  m->setChallengeMiss(-1);
  m->setChallengeCleared(27, 9000);
  m->setChallengeCleared(-1, 9000);
  m->setChallengeMedalGet(27, 0);
  m->setChallengeMedalGet(0, 3);
  m->setChallengeMedalGet(0, -1);
  m->setChallengeMedalGet(0);  // no current challenge
  // Challenge 27 is rejected here, so the following setChallengeMedalGet(1) still has no challenge
  // to mark.
  m->setChallengeNo(27, 0, false);
  m->setChallengeMedalGet(1);
  m->setClearAchievement(25);
  m->setClearAchievement(-1);
  m->setHintCleared(-3);
  EXPECT_EQ(bytesOf(m->record()), before);
  EXPECT_FALSE(m->isDirty());

  EXPECT_FALSE(m->isChallengeMedalGet(0));
  EXPECT_FALSE(m->isChallengeMedalGet(-1, 0));
  EXPECT_FALSE(m->isChallengeEnable(27));
  EXPECT_FALSE(m->isChallengeNew(-1));
  EXPECT_FALSE(m->isChallengeCleared(27));
  EXPECT_FALSE(m->isChallengeMedalGetAll(27));
  EXPECT_EQ(m->challengeScore(27), 0);
  EXPECT_EQ(m->challengeMedalCount(-1), 0);
  EXPECT_FALSE(m->isGetCostume(24));
  EXPECT_FALSE(m->isMenuCleared(4));
  EXPECT_FALSE(m->isHintCleared(4));
}

// A stored level of -3 and a lang of 100 must not index outside the tables. The need count reads
// 0, the code falls back to "EN", and a new medal leaves the level at -3.
TEST_F(SaveManagerTest, StoredUnlockLevelOutsideTheTablesReadsNothingOutside) {
  SaveData record = validRecord(1);
  record.common.stageUnlockLevel = -3;
  record.common.lang = 100;
  writeStored("r0", record);
  Manager m;
  EXPECT_EQ(m.stageUnlockNeedCount(), 0);
  EXPECT_STREQ(m.langCode(), "EN");
  m.setChallengeMedalGet(0, 0);
  EXPECT_EQ(m.stageUnlockLevel(), -3);
}

}  // namespace

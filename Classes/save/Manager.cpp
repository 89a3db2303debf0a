/*
 * Keeps the player's record in two copies: a working copy that setters change through the ForWrite
 * accessors, which mark it dirty, and a committed copy of what was last loaded or written.
 * Construction loads the newer sound user-defaults entry or builds a new record, then registers
 * the singleton and builds the saving mark. Progress setters award achievements as counts and
 * clears pass their thresholds. save() reports unreported achievements when signed in and writes
 * the record to the other key; restore() returns to the committed copy.
 */
#include "save/Manager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/CCConsole.h"
#include "base/CCData.h"
#include "base/CCUserDefault.h"
#include "platform/CCApplication.h"
#include "save/SaveEntry.h"
#include "scn/Trace.h"
#include "zem/Math.h"
#include "zem/util/CString.h"
#include "zem/util/FixedString.h"

namespace save {
namespace {

// Writes alternate between the two keys (writeSlot flips slot_ first), so each write replaces the
// older entry and the last one written stays stored beside it.
constexpr const char* kKeys[2] = {"r0", "r1"};
// Where keepRejected copies a damaged entry; a later damaged entry of the same key replaces the
// earlier copy.
constexpr const char* kRejectedKeys[2] = {"r0.rejected", "r1.rejected"};

// Medals needed to pass from unlock level i to i + 1.
constexpr std::int32_t kUnlockThresholds[Manager::kUnlockLevelMax] = {5, 10, 15, 20, 25, 30, 35, 40};
// Medals needed for the next level, by the level shown; the last is every medal.
constexpr std::int32_t kNeedCounts[Manager::kUnlockLevelMax + 1] = {5, 10, 15, 20, 25, 30, 35, 40, 81};

// Costumes 1 to 21, both ends included: 21 in all, the count that achievement 14 and
// isGetAllSoldCostume require.
constexpr int kSoldCostumeFirst = 1;
constexpr int kSoldCostumeLast = 21;
// The achievements setChallengeMiss gives for challenges 8 and 26; restoreForStep keeps them when
// it drops the rest of a step.
constexpr int kMissAchievements[] = {16, 17};

// Counters come from a stored record and may already stand at the limit.
std::int32_t incremented(std::int32_t count) {
  return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

// `count` is an exclusive bound: inRange(27, 27) is false and negatives are always false.
bool inRange(std::int32_t index, int count) {
  return index >= 0 && index < count;
}
bool isChallenge(std::int32_t n) {
  return inRange(n, SaveData::kChallengeCount);
}

// The result is the stored lang index that updateLangCode maps to a code: Chinese gives 7 ("TC"),
// Korean 8 ("KR"), and any other language, or no Application instance, gives 0 ("EN").
std::int32_t langOfDevice() {
  using cocos2d::LanguageType;
  cocos2d::Application* app = cocos2d::Application::getInstance();
  switch (app ? app->getCurrentLanguage() : LanguageType::ENGLISH) {
    case LanguageType::CHINESE: return 7;
    case LanguageType::FRENCH: return 1;
    case LanguageType::ITALIAN: return 2;
    case LanguageType::GERMAN: return 3;
    case LanguageType::SPANISH: return 4;
    case LanguageType::KOREAN: return 8;
    case LanguageType::JAPANESE: return 5;
    default: return 0;
  }
}

// Keeps a damaged entry aside before the next write can replace it.
void keepRejected(int index, const cocos2d::Data& entry) {
  // The damaged entry stays under its own key until the next write to that slot overwrites it;
  // only the copy here survives that.
  cocos2d::log("Save data: entry \"%s\" (%zd bytes) is damaged; kept as \"%s\"", kKeys[index], entry.getSize(),
               kRejectedKeys[index]);
  cocos2d::UserDefault::getInstance()->setDataForKey(kRejectedKeys[index], entry);
}

}  // namespace

// data_ is given defaults before load so every field is set even when no entry is accepted.
// updateLangCode follows load because the accepted path never computes the code.
Manager::Manager() {
  data_.setDefault();
  load();
  updateLangCode();
  registerInstance(this);
  saveInfo_.load();
}

Manager::~Manager() {
  unregisterInstance();
}

void Manager::attach(cocos2d::Node* parent) { saveInfo_.attach(parent); }
void Manager::detach(cocos2d::Node* parent) { saveInfo_.detach(parent); }
void Manager::update() { saveInfo_.update(); }

// Entries are read in key order and one wins only by beating `best`, which starts at 0. With "r0"
// at serial 7 and "r1" at serial 8, "r1" wins and slot_ becomes 1; with equal serials "r1" is
// NotNewer and "r0" stays.
void Manager::load() {
  std::uint32_t best = 0;
  auto* store = cocos2d::UserDefault::getInstance();
  for (int index = 0; index < 2; ++index) {
    const cocos2d::Data entry = store->getDataForKey(kKeys[index]);
    SaveData copy{};
    // A missing entry reads as size 0, which checkEntry treats as Empty.
    const auto size = static_cast<std::size_t>(entry.isNull() ? 0 : entry.getSize());
    switch (checkEntry(entry.getBytes(), size, best, copy)) {
      case EntryCheck::Accepted:
        best = copy.serial;
        slot_ = index;
        data_ = copy;
        break;
      case EntryCheck::Damaged:
        keepRejected(index, entry);
        break;
      case EntryCheck::Empty:
      case EntryCheck::NotNewer:
        break;
    }
  }
  // best is non-zero exactly when an entry was accepted, since checkEntry never accepts serial 0.
  if (best != 0) {
    committed_ = data_;
    // false marks a record that came from storage; createDefault sets true for a new one.
    isInitialized_ = false;
  } else {
    createDefault();
  }
}

// slot_ 1 makes the first writeSlot flip to "r0". isDirty_ is set so the first save() writes the
// new record even if nothing else changes.
void Manager::createDefault() {
  data_.setDefault();
  data_.isValid = true;
  slot_ = 1;  // the first write goes to "r0"
  challengeNo_ = -1;
  pageNo_ = -1;
  isBoot_ = true;
  isTutorial_ = true;
  isDoneFirstDemo_ = false;
  isDirty_ = true;
  data_.common.lang = langOfDevice();
  updateLangCode();
  committed_ = data_;
  isInitialized_ = true;
}

void Manager::updateLangCode() {
  static const char* const kCodes[] = {"EN", "FR", "IT", "GR", "SP", "", "SC", "TC", "KR"};
  const std::int32_t lang = data_.common.lang;
  // A lang outside 0 to 8 falls back to "EN".
  zem::util::StrCopy(langCode_, inRange(lang, 9) ? kCodes[lang] : "EN", sizeof langCode_);
}

void Manager::setLang(std::int32_t lang) {
  commonDataForWrite().lang = lang;
  updateLangCode();
}

// Each writable accessor marks the record dirty before handing out the reference; a field changed
// any other way is not written by the next save().
CommonData& Manager::commonDataForWrite() {
  isDirty_ = true;
  return data_.common;
}

ChallengeData& Manager::challengeDataForWrite(int n) {
  isDirty_ = true;
  return data_.challenge[n];
}

AchievementData& Manager::achievementDataForWrite(int n) {
  isDirty_ = true;
  return data_.achievement[n];
}

// Saving.

void Manager::save() {
  // isDirty_ is cleared first, but achievementDataForWrite sets it again; write() clears it once
  // the reported marks are stored. When not signed in, unlocked achievements stay unreported and
  // are sent by a later save() while signed in.
  if (!isDirty_) return;
  isDirty_ = false;
  if (playHandle_.isSignedIn()) {
    for (int i = 0; i < SaveData::kAchievementCount; ++i) {
      const AchievementData& a = data_.achievement[i];
      if (a.reported || !a.unlocked) continue;
      // Achievement 5 is reported as "achievement_05".
      playHandle_.unlockAchievement(zem::util::FixedString<>::Format("achievement_%02d", i).c_str());
      achievementDataForWrite(i).reported = true;
    }
  }
  write();
}

void Manager::write() {
  bool bothKeys = false;
  // At the largest serial the counter restarts at 1 and both keys are written, so neither holds an
  // older serial that would beat 1 at load. The two flips leave slot_ where it started.
  if (data_.serial < std::numeric_limits<std::uint32_t>::max()) {
    ++data_.serial;
  } else {
    data_.serial = 1;
    bothKeys = true;
  }
  // The serial is one of the summed words, so the checksum must follow its change.
  data_.calcChecksum();
  writeSlot();
  if (bothKeys) writeSlot();
  // The written record becomes what restore() returns to.
  committed_ = data_;
  isInitialized_ = false;
  // The reported marks are in what was written: nothing is left to save.
  isDirty_ = false;
  saveInfo_.onSaved();
  scn::trace("save");
}

void Manager::writeSlot() {
  slot_ = slot_ == 0 ? 1 : 0;
  cocos2d::Data bytes;
  bytes.copy(reinterpret_cast<const unsigned char*>(&data_), static_cast<ssize_t>(SaveData::kSize));
  auto* store = cocos2d::UserDefault::getInstance();
  store->setDataForKey(kKeys[slot_], bytes);
  // Flushing makes the entry stored now rather than at the store's next flush.
  store->flush();
}

// Drops every unsaved change, achievements included.
void Manager::restore() {
  data_ = committed_;
  isDirty_ = false;
}

// When dirty, achievements 16 and 17 whose unlocked mark changed are copied into committed_.
// Everything else in data_ is dropped and the record saved: a step that unlocked 16 and gained
// money keeps 16 and loses the money.
void Manager::restoreForStep() {
  if (!isDirty_) {
    restore();
    return;
  }
  bool kept = false;
  for (int i : kMissAchievements) {
    if (data_.achievement[i].unlocked != committed_.achievement[i].unlocked) {
      committed_.achievement[i] = data_.achievement[i];
      kept = true;
    }
  }
  if (!kept) {
    restore();
    return;
  }
  // isDirty_ is still set here, so the save() that follows writes.
  data_ = committed_;
  save();
}

// Per-run flags.

void Manager::setChallengeNo(std::int32_t challenge, std::int32_t page, bool tutorial) {
  // Per-run state: none of these is part of the record.
  challengeNo_ = challenge;
  pageNo_ = page;
  isTutorial_ = tutorial;
}

void Manager::clearChallengeNo() {
  challengeNo_ = -1;
  pageNo_ = -1;
}

// Stage unlock.

std::int32_t Manager::stageUnlockNeedCount() const {
  // Level 3 needs 20 medals; level 8 needs 81, every medal; a level outside 0 to 8 gives 0.
  const std::int32_t level = data_.common.stageUnlockLevel;
  return inRange(level, kUnlockLevelMax + 1) ? kNeedCounts[level] : 0;
}

std::int32_t Manager::stageUnlockPageMax() const {
  // Pages open run one past the shown level: level 2 opens 3.
  return incremented(data_.common.stageUnlockLevel);
}

void Manager::clearUnlockDemo() {
  CommonData& common = commonDataForWrite();
  // The shown level catches up with the reached one, so isUnlockDemo turns false.
  common.stageUnlockLevel = common.stageUnlockReached;
}

void Manager::updateStageUnlock() {
  CommonData& common = commonDataForWrite();
  // From the shown level, each passed threshold sets the shown level to it and the reached level
  // one past it. With level 0 and 12 medals: 12 >= 5 gives 0 and 1, 12 >= 10 gives 1 and 2, 12 <
  // 15 stops. The shown level trails by one until clearUnlockDemo.
  for (std::int32_t i = common.stageUnlockLevel; i >= 0 && i < kUnlockLevelMax && common.medalCount >= kUnlockThresholds[i];) {
    common.stageUnlockLevel = i;
    ++i;
    common.stageUnlockReached = i;
  }
}

// Hints and menus.

bool Manager::isHintCleared(std::int32_t kind) const {
  // Only kinds 3 and 5 have a flag; any other kind reads as not cleared.
  if (kind == 3) return data_.common.hintCleared3;
  if (kind == 5) return data_.common.hintCleared5;
  return false;
}

void Manager::setHintCleared(std::int32_t kind) {
  // The flag is read first so an unchanged flag does not mark the record dirty.
  if (kind == 3 && !data_.common.hintCleared3) commonDataForWrite().hintCleared3 = true;
  if (kind == 5 && !data_.common.hintCleared5) commonDataForWrite().hintCleared5 = true;
}

void Manager::setPauseHintDisped() {
  commonDataForWrite().pauseHintDisped = true;
}

bool Manager::isMenuCleared(std::int32_t menu) const {
  return inRange(menu, CommonData::kMenuCount) && data_.common.menuCleared[menu];
}

void Manager::setMenuCleared(std::int32_t menu) {
  if (inRange(menu, CommonData::kMenuCount) && !data_.common.menuCleared[menu])
    commonDataForWrite().menuCleared[menu] = true;
}

// Money, stacks and switches.

void Manager::setMoney(std::int32_t money) {
  // The amount is clamped to 0 to kMoneyMax: -5 stores 0.
  commonDataForWrite().money = zem::Math::Clamp(money, 0, kMoneyMax);
}

void Manager::addStackCount(std::int32_t count) {
  CommonData& common = commonDataForWrite();
  // The sum is taken in 64 bits, so a count near either int32 end saturates instead of
  // overflowing; negative amounts lower the count.
  const std::int64_t sum = std::int64_t{common.stackCount} + count;
  common.stackCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  const std::int32_t total = common.stackCount;
  // Thresholds are checked against the total on each call; repeats are harmless because unlock
  // changes nothing for an unlocked achievement.
  if (total >= 40) unlock(8);
  if (total >= 80) unlock(9);
  if (total >= 160) unlock(10);
  if (total >= 240) unlock(11);
}

void Manager::setCtrlDefault(bool on) {
  // These setters compare first so an unchanged setting leaves the record clean.
  if (data_.common.ctrlDefault != on) commonDataForWrite().ctrlDefault = on;
}

void Manager::setBgmOn(bool on) {
  if (data_.common.bgmOn != on) commonDataForWrite().bgmOn = on;
}

void Manager::setSeOn(bool on) {
  if (data_.common.seOn != on) commonDataForWrite().seOn = on;
}

// Costumes.

void Manager::setCurrentCostume(std::int32_t costume) {
  commonDataForWrite().currentCostume = costume;
}

void Manager::setGetCostume(std::int32_t costume) {
  // An owned or out-of-range costume returns before anything changes, so costumeCount counts each
  // costume once.
  if (!inRange(costume, CommonData::kCostumeCount) || data_.common.getCostume[costume]) return;
  CommonData& common = commonDataForWrite();
  common.getCostume[costume] = true;
  common.costumeCount = incremented(common.costumeCount);
  int sold = 0;
  // The sold count is recounted from the flags each time: owning 10 of costumes 1 to 21 gives
  // achievements 12 and 13.
  for (int c = kSoldCostumeFirst; c <= kSoldCostumeLast; ++c) sold += common.getCostume[c] ? 1 : 0;
  if (sold >= 1) unlock(12);
  if (sold >= 10) unlock(13);
  if (sold >= 21) unlock(14);
}

bool Manager::isGetCostume(std::int32_t costume) const {
  return inRange(costume, CommonData::kCostumeCount) && data_.common.getCostume[costume];
}

bool Manager::isGetAnyCostume() const {
  // Costume 0 is skipped because every new record owns it.
  for (int c = 1; c < CommonData::kCostumeCount; ++c)
    if (data_.common.getCostume[c]) return true;
  return false;
}

bool Manager::isGetAllSoldCostume() const {
  for (int c = kSoldCostumeFirst; c <= kSoldCostumeLast; ++c)
    if (!data_.common.getCostume[c]) return false;
  return true;
}

// Progress flags.

void Manager::clearFirstShop() {
  commonDataForWrite().firstShop = false;
}

void Manager::clearFirstClear() {
  commonDataForWrite().firstClear = false;
  unlock(0);
}

void Manager::setGameClear() {
  commonDataForWrite().gameClear = true;
  unlock(15);
}

// Challenges.

void Manager::setChallengePlayed(std::int32_t challenge) {
  // Only a new challenge is changed, so replaying a played one leaves the record clean.
  if (isChallenge(challenge) && data_.challenge[challenge].isNew) challengeDataForWrite(challenge).isNew = false;
}

void Manager::setChallengeMiss(std::int32_t challenge) {
  setChallengePlayed(challenge);
  // A miss in challenge 8 gives achievement 16, one in 26 gives 17; restoreForStep keeps both.
  if (challenge == 8) unlock(16);
  if (challenge == 26) unlock(17);
}

// The best score is kept, not the latest. The first clear ever sets firstClear and every later
// clear unsets it. Score thresholds 3000, 4000 and 5000 give achievements 5, 6 and 7. Challenge
// and costume pairs give more: clearing 16 in costume 13 or 19 gives 21, in costume 9 gives 23.
void Manager::setChallengeCleared(std::int32_t n, std::int32_t score) {
  if (!isChallenge(n)) return;
  ChallengeData& cleared = challengeDataForWrite(n);
  cleared.cleared = true;
  cleared.isNew = false;
  cleared.score = std::max(cleared.score, score);
  // This is what enables challenges 25 and 26, which start disabled; the last challenge has no
  // successor.
  if (n + 1 < SaveData::kChallengeCount) challengeDataForWrite(n + 1).enable = true;
  CommonData& common = commonDataForWrite();
  if (common.first) {
    common.first = false;
    common.firstClear = true;
  } else {
    common.firstClear = false;
  }
  isTutorial_ = false;

  if (score >= 3000) unlock(5);
  if (score >= 4000) unlock(6);
  if (score >= 5000) unlock(7);

  const std::int32_t c = common.currentCostume;
  if (n >= 3 && n <= 5 && c == 15) unlock(19);
  if (n >= 6 && n <= 8 && (c == 5 || c == 6)) unlock(18);
  if (n >= 9 && n <= 11 && c == 7) unlock(22);
  if ((n == 15 || n == 17) && c == 9) unlock(23);
  if (n == 16) {
    if (c == 13 || c == 19) {
      unlock(21);
    } else if (c == 9) {
      unlock(23);
    }
  }
  if (n >= 24 && n <= 26 && c == 18) unlock(20);
}

void Manager::setChallengeMedalGet(std::int32_t n, std::int32_t medal) {
  // A medal already held returns early, so medalCount is not counted twice and the record stays
  // clean.
  if (!isChallenge(n) || !inRange(medal, ChallengeData::kMedalCount) || data_.challenge[n].medalGet[medal]) return;
  challengeDataForWrite(n).medalGet[medal] = true;
  CommonData& common = commonDataForWrite();
  common.medalCount = incremented(common.medalCount);
  // The stage unlock follows the new count before the medal achievements are checked.
  updateStageUnlock();
  const std::int32_t medals = data_.common.medalCount;
  // 9, 27, 54 and 81 medals give achievements 1 to 4.
  if (medals >= 9) unlock(1);
  if (medals >= 27) unlock(2);
  if (medals >= 54) unlock(3);
  if (medals >= 81) unlock(4);
}

void Manager::setChallengeMedalGet(std::int32_t medal) {
  // With no current challenge the index is -1 and nothing changes.
  setChallengeMedalGet(challengeNo_, medal);
}

std::int32_t Manager::challengeMedalCount(std::int32_t n) const {
  if (!isChallenge(n)) return 0;
  std::int32_t count = 0;
  // Counts the medals held in one challenge: 0 to 3.
  for (const Flag& medal : data_.challenge[n].medalGet) count += medal ? 1 : 0;
  return count;
}

std::int32_t Manager::challengeScore(std::int32_t n) const {
  return isChallenge(n) ? data_.challenge[n].score : 0;
}

bool Manager::isChallengeEnable(std::int32_t n) const {
  return isChallenge(n) && data_.challenge[n].enable;
}

bool Manager::isChallengeNew(std::int32_t n) const {
  return isChallenge(n) && data_.challenge[n].isNew;
}

bool Manager::isChallengeCleared(std::int32_t n) const {
  return isChallenge(n) && data_.challenge[n].cleared;
}

bool Manager::isChallengeMedalGet(std::int32_t n, std::int32_t medal) const {
  return isChallenge(n) && inRange(medal, ChallengeData::kMedalCount) && data_.challenge[n].medalGet[medal];
}

bool Manager::isChallengeMedalGet(std::int32_t medal) const {
  return isChallengeMedalGet(challengeNo_, medal);
}

bool Manager::isChallengeMedalGetAll(std::int32_t n) const {
  // True only when all three medals are held; an out-of-range challenge counts 0.
  return challengeMedalCount(n) == ChallengeData::kMedalCount;
}

// Achievements.

void Manager::setClearAchievement(std::int32_t achievement) {
  // unlock itself does not check the index, so this outside entry is checked here.
  if (inRange(achievement, SaveData::kAchievementCount)) unlock(achievement);
}

void Manager::unlock(int achievement) {
  // Only a change marks the record dirty.
  if (!data_.achievement[achievement].unlocked) achievementDataForWrite(achievement).unlocked = true;
}

}  // namespace save

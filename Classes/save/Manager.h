#pragma once

#include <cstdint>

#include "save/SaveData.h"
#include "save/SaveInfo.h"
#include "sbw/SBPlayHandle.h"
#include "zem/util/ExplicitSingleton.h"

namespace cocos2d {
class Node;
}

namespace save {

// The player's save data for the whole run. At start it takes the newer valid one of the two stored
// copies ("r0", "r1"), or a new record in the device's language. Changes go to a working copy;
// save() reports newly earned achievements and writes it to the other key, restore() drops it.
// A few per-run flags (boot, tutorial, the current challenge) are never stored.
//
// Indexes are checked: challenges 0-26, costumes 0-23, medals 0-2, menu hints 0-3, achievements
// 0-24. Setters given another index do nothing and getters answer 0 or false; so do the forms that
// take the current challenge while there is none.
class Manager : public zem::util::ExplicitSingleton<Manager> {
public:
  static constexpr int kUnlockLevelMax = 8;
  static constexpr std::int32_t kMoneyMax = 9999999;

  Manager();
  virtual ~Manager();

  // Scene hooks of the system object: the current scene's root node arrives and leaves, a frame passes.
  // They carry the saving mark, which every write shows.
  void attach(cocos2d::Node* parent);
  void detach(cocos2d::Node* parent);
  void update();

  // Upper-case code of the language ("EN", "FR", "IT", "GR", "SP", "" for Japanese, "SC", "TC", "KR").
  const char* langCode() const { return langCode_; }
  const CommonData& commonData() const { return data_.common; }
  const ChallengeData& challengeData(int n) const { return data_.challenge[n]; }
  const AchievementData& achievementData(int n) const { return data_.achievement[n]; }
  // The working copy as a whole.
  const SaveData& record() const { return data_; }
  const SaveInfo& saveInfo() const { return saveInfo_; }

  void save();
  void restore();
  // Restore, but a failed step keeps achievements 16 and 17 earned in it and saves them at once.
  void restoreForStep();

  bool isInitialized() const { return isInitialized_; }
  bool isBoot() const { return isBoot_; }
  void clearBoot() { isBoot_ = false; }
  bool isDoneFirstDemo() const { return isDoneFirstDemo_; }
  void doneFirstDemo() { isDoneFirstDemo_ = true; }
  bool isTutorial() const { return isTutorial_; }
  bool isDirty() const { return isDirty_; }

  std::int32_t lang() const { return data_.common.lang; }
  void setLang(std::int32_t lang);

  void setChallengeNo(std::int32_t challenge, std::int32_t page, bool tutorial);
  void clearChallengeNo();
  bool isValidChallengeNo() const { return challengeNo_ != -1; }
  std::int32_t currentChallengeNo() const { return challengeNo_; }
  std::int32_t currentPageNo() const { return pageNo_; }

  std::int32_t stageUnlockLevel() const { return data_.common.stageUnlockLevel; }
  // Saturates at the int32 range.
  std::int32_t stageUnlockPageMax() const;
  std::int32_t stageUnlockNeedCount() const;
  bool isUnlockDemo() const { return data_.common.stageUnlockLevel != data_.common.stageUnlockReached; }
  void clearUnlockDemo();

  bool isHintCleared(std::int32_t kind) const;
  void setHintCleared(std::int32_t kind);
  void setPauseHintDisped();
  bool isPauseHintDisped() const { return data_.common.pauseHintDisped; }
  bool isMenuCleared(std::int32_t menu) const;
  void setMenuCleared(std::int32_t menu);

  void setMoney(std::int32_t money);
  std::int32_t money() const { return data_.common.money; }
  std::int32_t medalCount() const { return data_.common.medalCount; }
  bool isGetAllMedal() const { return data_.common.medalCount > 80; }
  // Saturates at the int32 range.
  void addStackCount(std::int32_t count);

  void setCtrlDefault(bool on);
  bool isCtrlDefault() const { return data_.common.ctrlDefault; }
  void setBgmOn(bool on);
  void setSeOn(bool on);
  bool isBgmOn() const { return data_.common.bgmOn; }
  bool isSeOn() const { return data_.common.seOn; }

  void setCurrentCostume(std::int32_t costume);
  std::int32_t currentCostume() const { return data_.common.currentCostume; }
  void setGetCostume(std::int32_t costume);
  bool isGetCostume(std::int32_t costume) const;
  bool isGetAnyCostume() const;
  bool isGetAllSoldCostume() const;

  void clearFirstShop();
  bool isFirstShop() const { return data_.common.firstShop; }
  bool isFirst() const { return data_.common.first; }
  bool isFirstClear() const { return data_.common.firstClear; }
  void clearFirstClear();
  bool isGameClear() const { return data_.common.gameClear; }
  void setGameClear();
  bool isDemoScene() const { return data_.common.first || data_.common.firstClear; }

  void setChallengePlayed(std::int32_t challenge);
  void setChallengeMiss(std::int32_t challenge);
  void setChallengeCleared(std::int32_t challenge, std::int32_t score);
  void setChallengeMedalGet(std::int32_t challenge, std::int32_t medal);
  void setChallengeMedalGet(std::int32_t medal);
  std::int32_t challengeMedalCount(std::int32_t challenge) const;
  std::int32_t challengeScore(std::int32_t challenge) const;
  bool isChallengeEnable(std::int32_t challenge) const;
  bool isChallengeNew(std::int32_t challenge) const;
  bool isChallengeCleared(std::int32_t challenge) const;
  bool isChallengeMedalGet(std::int32_t challenge, std::int32_t medal) const;
  bool isChallengeMedalGet(std::int32_t medal) const;
  bool isChallengeMedalGetAll(std::int32_t challenge) const;

  void setClearAchievement(std::int32_t achievement);

private:
  // Writable access: marks the working copy changed.
  CommonData& commonDataForWrite();
  ChallengeData& challengeDataForWrite(int n);
  AchievementData& achievementDataForWrite(int n);

  void load();
  void createDefault();
  void updateLangCode();
  void write();
  void writeSlot();
  void updateStageUnlock();
  void unlock(int achievement);

  SaveInfo saveInfo_;
  SaveData data_{};       // the working copy
  SaveData committed_{};  // what was last loaded or written
  char langCode_[8]{};
  sbw::SBPlayHandle playHandle_;
  std::int32_t slot_ = 0;  // the key last read or written: 0 "r0", 1 "r1"
  std::int32_t challengeNo_ = -1;
  std::int32_t pageNo_ = -1;
  bool isInitialized_ = true;
  bool isBoot_ = true;
  bool isDoneFirstDemo_ = false;
  bool isTutorial_ = false;
  bool isDirty_ = false;
};

}  // namespace save

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace save {

static_assert(std::endian::native == std::endian::little, "the record is stored as its little-endian bytes");

// One flag byte: written as 0 or 1, read by its lowest bit.
struct Flag {
  std::uint8_t bits;

  operator bool() const { return (bits & 1) != 0; }
  Flag& operator=(bool value) {
    bits = value ? 1 : 0;
    return *this;
  }
};

// Settings and progress: bytes 20 to 315 of the record.
struct CommonData {
  static constexpr int kCostumeCount = 24;
  static constexpr int kMenuCount = 4;

  std::int32_t money;
  std::int32_t medalCount;
  std::int32_t stackCount;
  std::int32_t stageUnlockLevel;    // shown to the player; trails the reached level until its demo
  std::int32_t stageUnlockReached;  // reached by the medal count
  std::int32_t costumeCount;
  std::int32_t currentCostume;
  std::int32_t lang;
  Flag getCostume[kCostumeCount];
  Flag menuCleared[kMenuCount];
  Flag pauseHintDisped;
  Flag hintCleared3;
  Flag hintCleared5;
  Flag ctrlDefault;
  Flag bgmOn;
  Flag seOn;
  Flag first;       // no challenge cleared yet
  Flag firstClear;  // the latest clear was the first one
  Flag gameClear;
  Flag firstShop;
  std::uint8_t reserved[224];
  std::uint8_t padding[2];  // left as it is by the defaults

  // Settings and progress of a new player; calls resetProgress last.
  void setDefault();
  void resetProgress();
};

struct ChallengeData {
  static constexpr int kMedalCount = 3;

  std::int32_t score;  // best score
  Flag enable;
  Flag isNew;
  Flag cleared;
  Flag medalGet[kMedalCount];
  std::uint8_t reserved[22];

  void setDefault();
};

struct AchievementData {
  Flag unlocked;
  Flag reported;  // sent to the play service
  std::uint8_t reserved[2];
};

// The save record: 1280 bytes, stored raw under the user-defaults keys "r0" and "r1".
struct SaveData {
  static constexpr std::size_t kSize = 1280;
  static constexpr int kChallengeCount = 27;
  static constexpr int kAchievementCount = 25;
  static constexpr std::int32_t kVersion = 1;

  std::int32_t version;
  std::uint32_t serial;  // write counter; the higher serial wins at load
  std::int32_t checksum;
  Flag isValid;
  std::uint8_t reserved[7];
  CommonData common;
  ChallengeData challenge[kChallengeCount];
  AchievementData achievement[kAchievementCount];

  // The record of a new player, not yet valid (isValid 0, serial 0).
  void setDefault();
  // Stores the wrapping sum of the 320 words, the checksum word counted as 0.
  void calcChecksum();
  // That sum for the record as it is.
  std::int32_t computeChecksum() const;
};

static_assert(sizeof(CommonData) == 296);
static_assert(sizeof(ChallengeData) == 32);
static_assert(sizeof(AchievementData) == 4);
static_assert(sizeof(SaveData) == SaveData::kSize);
static_assert(offsetof(SaveData, common) == 20);
static_assert(offsetof(SaveData, challenge) == 316);
static_assert(offsetof(SaveData, achievement) == 1180);
static_assert(offsetof(SaveData, common) + offsetof(CommonData, getCostume) == 52);
static_assert(offsetof(SaveData, common) + offsetof(CommonData, firstShop) == 89);
static_assert(offsetof(SaveData, common) + offsetof(CommonData, padding) == 314);

}  // namespace save

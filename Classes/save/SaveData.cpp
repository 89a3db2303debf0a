/*
 * Sets the defaults of the record and its parts, and sums the record's 320 words into the checksum
 * that load checks. The defaults leave isValid 0 and serial 0; the manager marks the record valid
 * and write() sets serial and checksum before storing.
 */
#include "save/SaveData.h"

#include <cstring>

namespace save {

void CommonData::setDefault() {
  money = 0;
  stackCount = 0;
  costumeCount = 0;
  currentCostume = 0;
  lang = 0;
  for (Flag& owned : getCostume) owned = false;
  // Costume 0 is owned from the start.
  getCostume[0] = true;
  for (Flag& cleared : menuCleared) cleared = false;
  ctrlDefault = true;
  bgmOn = true;
  seOn = true;
  std::memset(reserved, 0, sizeof reserved);
  resetProgress();
}

void CommonData::resetProgress() {
  medalCount = 0;
  stageUnlockLevel = 0;
  stageUnlockReached = 0;
  pauseHintDisped = false;
  hintCleared3 = false;
  hintCleared5 = false;
  first = true;
  firstClear = false;
  gameClear = false;
  firstShop = true;
}

void ChallengeData::setDefault() {
  score = 0;
  enable = true;
  isNew = true;
  cleared = false;
  for (Flag& medal : medalGet) medal = false;
  std::memset(reserved, 0, sizeof reserved);
}

void SaveData::setDefault() {
  version = kVersion;
  serial = 0;
  checksum = 0;
  isValid = false;
  std::memset(reserved, 0, sizeof reserved);
  common.setDefault();
  for (ChallengeData& c : challenge) c.setDefault();
  // Challenges 25 and 26 start disabled until the one before each is cleared.
  challenge[25].enable = false;
  challenge[26].enable = false;
  std::memset(achievement, 0, sizeof achievement);
  common.resetProgress();
}

std::int32_t SaveData::computeChecksum() const {
  std::uint32_t words[kSize / 4];
  std::memcpy(words, this, kSize);
  // The checksum word (byte 8, word 2) counts as 0, so the stored sum does not include itself.
  words[offsetof(SaveData, checksum) / 4] = 0;
  std::uint32_t sum = 0;
  // The sum wraps modulo 2^32: words adding to 2^32 + 5 give 5.
  for (std::uint32_t word : words) sum += word;
  return static_cast<std::int32_t>(sum);
}

void SaveData::calcChecksum() {
  checksum = computeChecksum();
}

}  // namespace save

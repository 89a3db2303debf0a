#pragma once

#include <cstdint>

#include "nobj/CharaList.h"

namespace nobj {

class CharaBase;

// Drives the characters of a stage in five lists by role, once per frame in three passes: every
// running list begins, then updates, then every list ends. Characters are not owned; a deleted
// character leaves the lists of every live updater.
class CharaUpdater {
public:
  enum ListIndex : int { kHero, kActor, kNpc, kBg, kDemo, kListCount };

  static CharaUpdater* New();
  // An updater deleted while it calls its characters (in their update or pause phases) is emptied at
  // once and destroyed when that call returns. Null does nothing.
  static void Delete(CharaUpdater* updater);

  CharaUpdater();
  ~CharaUpdater();
  CharaUpdater(const CharaUpdater&) = delete;
  CharaUpdater& operator=(const CharaUpdater&) = delete;

  void update();
  void setPauseAll(bool paused);
  void setPause(ListIndex index, bool paused);
  void clearAll();
  CharaList& list(ListIndex index) { return lists_[index]; }

  // Every live updater drops the character from its lists.
  static void removeEverywhere(const CharaBase* chara);

private:
  // Runs a call that reaches the characters; a deletion asked for meanwhile happens after it.
  template <class Run>
  void guarded(Run run);

  CharaList lists_[kListCount];
  CharaUpdater* next_ = nullptr;
  CharaUpdater* previous_ = nullptr;
  std::int32_t updateDepth_ = 0;
  bool deletePending_ = false;

  static inline CharaUpdater* first_ = nullptr;
};

}  // namespace nobj

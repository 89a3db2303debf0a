#pragma once

#include <cstdint>

#include "zem/util/FixedArray.h"

namespace nobj {

class CharaBase;

// Up to 64 characters in insertion order, not owned, without duplicates, and a paused flag. A pass
// calls one phase on every character by position. Characters removed during a pass are not called
// again and the others are neither skipped nor called twice; characters added during a pass are
// called in it.
class CharaList {
public:
  static constexpr int kCapacity = 64;

  // Nothing for a character already held, for a full list and for null.
  void add(CharaBase* chara);
  void remove(const CharaBase* chara);
  // Keeps the paused flag; calls no phase.
  void clear();
  // On a change only: sets the flag, then calls the pause phase on every character in list order.
  void setPause(bool paused);
  bool isPaused() const { return paused_; }

  // The passes; paused lists skip the begin and update passes, never the end pass.
  void procBegin();
  void procUpdate();
  void procEnd();

  int count() const { return characters_.count(); }
  CharaBase* at(int i) const { return characters_.at(i); }

private:
  // The position of a pass in progress; passes may nest (a phase that updates again).
  struct Pass {
    int index;
    Pass* outer;
  };

  template <class Phase>
  void walk(Phase phase);

  zem::util::FixedArray<CharaBase*, kCapacity> characters_;
  bool paused_ = false;
  Pass* passes_ = nullptr;
};

}  // namespace nobj

/*
 * Keeps characters in insertion order without duplicates and runs one phase over them by position.
 * Each walk links a Pass record into a stack, and remove and clear adjust every linked cursor, so
 * a phase may change the list while passes, nested or not, continue.
 */
#include "nobj/CharaList.h"

#include "nobj/CharaBase.h"

namespace nobj {

void CharaList::add(CharaBase* chara) {
  if (chara == nullptr || characters_.contains(chara)) return;
  characters_.push(chara);
}

void CharaList::remove(const CharaBase* chara) {
  const int i = characters_.indexOf(const_cast<CharaBase*>(chara));
  if (i < 0) return;
  characters_.removeAt(i);
  // Every pass standing at or after the removed slot steps back one, so its next ++index lands on
  // the character that moved up; e.g. removing slot 2 while a pass is at 3 sets it to 2, then 3 is
  // called next.
  for (Pass* pass = passes_; pass != nullptr; pass = pass->outer) {
    if (i <= pass->index) --pass->index;
  }
}

void CharaList::clear() {
  characters_.clear();
  for (Pass* pass = passes_; pass != nullptr; pass = pass->outer) pass->index = -1;
}

void CharaList::setPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  walk([paused](CharaBase* chara) { chara->pause(paused); });
}

void CharaList::procBegin() {
  if (!paused_) walk([](CharaBase* chara) { chara->procBegin(); });
}

void CharaList::procUpdate() {
  if (!paused_) walk([](CharaBase* chara) { chara->procUpdate(); });
}

void CharaList::procEnd() {
  walk([](CharaBase* chara) { chara->procEnd(); });
}

template <class Phase>
void CharaList::walk(Phase phase) {
  Pass pass{0, passes_};
  passes_ = &pass;
  // The count is read on each step, so characters added during the pass are reached.
  for (; pass.index < characters_.count(); ++pass.index) phase(characters_.at(pass.index));
  passes_ = pass.outer;
}

}  // namespace nobj

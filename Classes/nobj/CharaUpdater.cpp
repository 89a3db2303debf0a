/*
 * Creates script-visible updaters and drives the three frame passes over their five lists. Every
 * live updater sits in a global doubly linked list headed by first_, which removeEverywhere walks.
 * Calls that reach characters run through guarded, so a Delete made meanwhile only empties the
 * updater; the outermost guarded call destroys it on return.
 */
#include "nobj/CharaUpdater.h"

#include "nobj/NativeClass.h"

namespace nobj {

namespace {
constexpr const char* kClassName = "NObj.CharaUpdater";
}

CharaUpdater* CharaUpdater::New() {
  auto* updater = new CharaUpdater();
  noteNative(updater, kClassName);
  return updater;
}

void CharaUpdater::Delete(CharaUpdater* updater) {
  if (updater == nullptr) return;
  forgetNative(updater);
  // Emptying now stops the running passes from calling any further character.
  if (updater->updateDepth_ > 0) {
    updater->clearAll();
    updater->deletePending_ = true;
    return;
  }
  delete updater;
}

// Pushes itself at the head of the global list; the destructor unlinks it from either position.
CharaUpdater::CharaUpdater() : next_(first_) {
  if (first_ != nullptr) first_->previous_ = this;
  first_ = this;
}

CharaUpdater::~CharaUpdater() {
  if (previous_ != nullptr) {
    previous_->next_ = next_;
  } else {
    first_ = next_;
  }
  if (next_ != nullptr) next_->previous_ = previous_;
}

template <class Run>
void CharaUpdater::guarded(Run run) {
  ++updateDepth_;
  run();
  // Only the outermost guarded call deletes, after run has returned, so nothing of the updater is
  // used after delete.
  if (--updateDepth_ == 0 && deletePending_) delete this;
}

void CharaUpdater::update() {
  guarded([this] {
    for (CharaList& list : lists_) list.procBegin();
    for (CharaList& list : lists_) list.procUpdate();
    for (CharaList& list : lists_) list.procEnd();
  });
}

void CharaUpdater::setPauseAll(bool paused) {
  guarded([this, paused] {
    for (CharaList& list : lists_) list.setPause(paused);
  });
}

void CharaUpdater::setPause(ListIndex index, bool paused) {
  guarded([this, index, paused] { lists_[index].setPause(paused); });
}

void CharaUpdater::clearAll() {
  for (CharaList& list : lists_) list.clear();
}

void CharaUpdater::removeEverywhere(const CharaBase* chara) {
  for (CharaUpdater* updater = first_; updater != nullptr; updater = updater->next_) {
    for (CharaList& list : updater->lists_) list.remove(chara);
  }
}

}  // namespace nobj

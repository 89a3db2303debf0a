/*
 * Keeps every constructed watcher in one static list: the constructor adds itself, the destructor
 * erases it, and the two static calls tell each listed watcher in turn.
 */
#include "b2dw/BodyWatcher.h"

#include <algorithm>

namespace b2dw {

std::vector<BodyWatcher*>& BodyWatcher::live() {
  static std::vector<BodyWatcher*> watchers;
  return watchers;
}

BodyWatcher::BodyWatcher() { live().push_back(this); }

BodyWatcher::~BodyWatcher() { std::erase(live(), this); }

void BodyWatcher::tellBodyDeleted(const Body* body) {
  for (BodyWatcher* watcher : live()) watcher->bodyDeleted(body);
}

void BodyWatcher::tellManagerDeleted() {
  for (BodyWatcher* watcher : live()) watcher->managerDeleted();
}

}  // namespace b2dw

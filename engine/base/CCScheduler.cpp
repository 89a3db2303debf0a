/*
 * Implements the scheduler. Per-frame entries sit in three lists by priority sign, and timers are
 * grouped per target in a list kept in first-scheduled order; both are indexed by target in hash
 * maps that hold list iterators. update(dt) scales dt, runs the unpaused per-frame entries, runs
 * each unpaused target's timers, then sweeps entries marked for deletion. Removals during a pass
 * are deferred: per-frame entries are marked rather than erased, and a target whose timers run out
 * while it is being run is flagged and erased after its loop. Timers are held by shared_ptr so
 * that a running timer outlives its own removal.
 */
#include "base/CCScheduler.h"

#include <algorithm>
#include <utility>

#include "base/ccMacros.h"

namespace cocos2d {

// One interval timer: a keyed callback or a selector on a Ref target.
class Scheduler::Timer {
 public:
  // _elapsed starts at -1 as the sentinel for the arming tick. _useDelay is set only for a
  // positive delay, so a delay of 0 goes straight to the interval loop.
  Timer(Scheduler* scheduler, void* target, float interval, unsigned int repeat, float delay)
      : _scheduler(scheduler),
        _target(target),
        _interval(interval),
        _delay(delay),
        _repeat(repeat),
        _runForever(repeat == CC_REPEAT_FOREVER),
        _useDelay(delay > 0.0f) {}

  void setCallback(const ccSchedulerFunc& callback, const std::string& key) {
    _callback = callback;
    _key = key;
  }
  void setSelector(SEL_SCHEDULE selector) { _selector = selector; }

  // Only callback timers match a key, so a selector timer never matches, whatever its _key holds.
  bool hasKey(const std::string& key) const { return _selector == nullptr && _key == key; }
  bool hasSelector(SEL_SCHEDULE selector) const { return _selector != nullptr && _selector == selector; }
  float getInterval() const { return _interval; }
  void setInterval(float interval) { _interval = interval; }
  // Set when the timer is unscheduled, so that a catch-up loop in progress stops firing it.
  void abort() { _aborted = true; }

  // Example with interval 0.5, repeat 2, no delay. The first tick arms the timer. A dt of 1.2
  // fires twice (elapsed 0.7, then 0.2, times 2). A later dt of 0.4 makes elapsed 0.6, which fires
  // a third time; times 3 > 2 then cancels, so repeat 2 gives three calls. Each call receives the
  // interval, not the real dt.
  void update(float dt) {
    // The first tick after scheduling only arms the timer; its dt is not counted.
    if (_elapsed == -1.0f) {
      _elapsed = 0.0f;
      _timesExecuted = 0;
      return;
    }
    _elapsed += dt;

    if (_useDelay) {
      // The delayed call counts as the first execution. Any time left past the delay carries into
      // the interval loop in the same tick: with delay 1 and interval 0.5, an elapsed of 1.6 fires
      // once for the delay and once for the interval.
      if (_elapsed < _delay) return;
      trigger(_delay);
      _elapsed -= _delay;
      _timesExecuted += 1;
      _useDelay = false;
      // A callback that unscheduled its own timer has set _aborted. Returning avoids firing it
      // again and calling cancel a second time.
      if (_aborted) return;
      if (!_runForever && _timesExecuted > _repeat) {
        cancel();
        return;
      }
    }

    // An interval of 0 fires once per tick with the elapsed time.
    float interval = _interval > 0.0f ? _interval : _elapsed;
    while (_elapsed >= interval) {
      // Within one tick the loop catches up on every whole interval that has passed.
      trigger(interval);
      _elapsed -= interval;
      _timesExecuted += 1;
      if (_aborted) break;
      if (!_runForever && _timesExecuted > _repeat) {
        cancel();
        break;
      }
      // With a zero interval, elapsed drops to exactly 0 after the single call, and 0 >= 0 would
      // otherwise loop forever.
      if (_elapsed <= 0.0f) break;
    }
  }

 private:
  void trigger(float dt) {
    // _target is cast back to Ref only for selectors, and setSelector is reached only from the
    // Ref* overloads of schedule.
    if (_selector != nullptr)
      (static_cast<Ref*>(_target)->*_selector)(dt);
    else if (_callback)
      _callback(dt);
  }
  void cancel() {
    // Goes through the scheduler's public unschedule, which finds this timer by selector or key,
    // aborts it and removes it like any other removal.
    if (_selector != nullptr)
      _scheduler->unschedule(_selector, static_cast<Ref*>(_target));
    else
      _scheduler->unschedule(_key, _target);
  }

  Scheduler* _scheduler;
  void* _target;
  ccSchedulerFunc _callback;
  std::string _key;
  SEL_SCHEDULE _selector = nullptr;
  float _elapsed = -1.0f;
  float _interval;
  float _delay;
  unsigned int _repeat;
  unsigned int _timesExecuted = 0;
  bool _runForever;
  bool _useDelay;
  bool _aborted = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  // Removes every timer and every per-frame entry, since the minimum priority is PRIORITY_SYSTEM.
  unscheduleAll();
}

// ---- timers

Scheduler::TimerTarget* Scheduler::timerTargetFor(void* target, bool paused) {
  // An existing group is returned as is, and the paused argument is ignored then. A new group is
  // appended at the end of _timerTargets, which fixes the target's place in the timer pass.
  // std::list keeps the stored iterator valid while other groups are added or erased.
  auto found = _hashForTimers.find(target);
  if (found != _hashForTimers.end()) return &*found->second;
  _timerTargets.push_back(TimerTarget{});
  auto element = std::prev(_timerTargets.end());
  element->target = target;
  element->paused = paused;
  _hashForTimers.emplace(target, element);
  return &*element;
}

void Scheduler::addTimer(TimerTarget* element, std::shared_ptr<Timer> timer) {
  element->timers.push_back(std::move(timer));
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
  CCASSERT(target != nullptr, "Argument target must be non-nullptr");
  CCASSERT(!key.empty(), "key should not be empty!");
  TimerTarget* element = timerTargetFor(target, paused);
  // A duplicate key changes only the interval; the new callback, repeat, delay and paused values
  // are dropped.
  for (const auto& timer : element->timers) {
    if (timer->hasKey(key)) {
      CCLOG("CCScheduler#schedule. Callback already scheduled. Updating interval from: %.4f to %.4f",
            timer->getInterval(), interval);
      timer->setInterval(interval);
      return;
    }
  }
  // The timer is appended, so within a target, timers run in the order they were scheduled.
  auto timer = std::make_shared<Timer>(this, target, interval, repeat, delay);
  timer->setCallback(callback, key);
  addTimer(element, std::move(timer));
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
  CCASSERT(selector != nullptr && target != nullptr, "Argument selector and target must be non-nullptr");
  TimerTarget* element = timerTargetFor(target, paused);
  for (const auto& timer : element->timers) {
    if (timer->hasSelector(selector)) {
      CCLOG("CCScheduler#schedule. Selector already scheduled. Updating interval from: %.4f to %.4f",
            timer->getInterval(), interval);
      timer->setInterval(interval);
      return;
    }
  }
  auto timer = std::make_shared<Timer>(this, target, interval, repeat, delay);
  timer->setSelector(selector);
  addTimer(element, std::move(timer));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
  schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::removeTimerAt(TimerTargetList::iterator element, std::size_t index) {
  // Aborting first stops a catch-up loop in Timer::update if this timer is the one currently
  // running.
  element->timers[index]->abort();
  // A timer running its callback is kept alive by the pass's own reference.
  element->timers.erase(element->timers.begin() + static_cast<std::ptrdiff_t>(index));
  // timerIndex moves back when the removed slot is at or before it, so the ++ in update's loop
  // lands on the timer that slid down. Example: timers A,B,C with the pass at 1 (B); removing A
  // sets timerIndex to 0, the ++ makes it 1, and that is C. It can become -1, which the ++ turns
  // into 0.
  if (element->timerIndex >= static_cast<int>(index)) element->timerIndex--;
  if (element->timers.empty()) {
    // update's loop still holds the current group's iterator, so that group is only flagged here
    // and is erased by update after its timers finish.
    if (_currentTarget == &*element)
      _currentTargetSalvaged = true;
    else
      removeTimerTarget(element);
  }
}

void Scheduler::removeTimerTarget(TimerTargetList::iterator element) {
  // The hash entry is erased first, while element->target is still readable; the list erase
  // destroys the group.
  _hashForTimers.erase(element->target);
  _timerTargets.erase(element);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  // Only the first match is removed; schedule's duplicate check keeps keys unique per target.
  if (target == nullptr || key.empty()) return;
  auto found = _hashForTimers.find(target);
  if (found == _hashForTimers.end()) return;
  auto& timers = found->second->timers;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    if (timers[i]->hasKey(key)) {
      removeTimerAt(found->second, i);
      return;
    }
  }
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
  if (target == nullptr || selector == nullptr) return;
  auto found = _hashForTimers.find(target);
  if (found == _hashForTimers.end()) return;
  auto& timers = found->second->timers;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    if (timers[i]->hasSelector(selector)) {
      removeTimerAt(found->second, i);
      return;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto found = _hashForTimers.find(target);
  // An unknown target or an empty key reports false.
  if (found == _hashForTimers.end() || key.empty()) return false;
  const auto& timers = found->second->timers;
  return std::any_of(timers.begin(), timers.end(), [&key](const auto& timer) { return timer->hasKey(key); });
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
  auto found = _hashForTimers.find(target);
  if (found == _hashForTimers.end() || selector == nullptr) return false;
  const auto& timers = found->second->timers;
  return std::any_of(timers.begin(), timers.end(),
                     [selector](const auto& timer) { return timer->hasSelector(selector); });
}

// ---- per-frame updates

void Scheduler::appendIn(UpdateList& list, const ccSchedulerFunc& callback, void* target, bool paused) {
  // The map stores both the list and the iterator, so removal needs no search and knows which list
  // to erase from.
  list.push_back(UpdateEntry{callback, target, 0, paused, false});
  _hashForUpdates[target] = UpdateLocation{&list, std::prev(list.end())};
}

void Scheduler::priorityIn(UpdateList& list, const ccSchedulerFunc& callback, void* target, int priority,
                           bool paused) {
  // Before the first entry of a higher priority: equal priorities keep their scheduling order.
  auto position = std::find_if(list.begin(), list.end(),
                               [priority](const UpdateEntry& entry) { return priority < entry.priority; });
  // Example: with priorities [1,3,3,5], a new 3 goes before 5 and after both existing 3s.
  auto entry = list.insert(position, UpdateEntry{callback, target, priority, paused, false});
  _hashForUpdates[target] = UpdateLocation{&list, entry};
}

// Each target has at most one per-frame entry. With the same priority, only the paused flag is
// updated and the original callback is kept. While update is running, a different priority is not
// applied either, because the entry cannot be moved during the pass.
void Scheduler::schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused) {
  auto found = _hashForUpdates.find(target);
  if (found != _hashForUpdates.end()) {
    UpdateEntry& entry = *found->second.entry;
    if (entry.priority == priority || _updateHashLocked) {
      if (entry.priority != priority)
        CCLOG("warning: you CANNOT change update priority in scheduled function");
      entry.markedForDeletion = false;
      entry.paused = paused;
      return;
    }
    // Outside a pass, a priority change removes the old entry and inserts a new one in the list
    // matching the new priority.
    unscheduleUpdate(target);
  }
  if (priority == 0)
    appendIn(_updates0List, callback, target, paused);
  else if (priority < 0)
    priorityIn(_updatesNegList, callback, target, priority, paused);
  else
    priorityIn(_updatesPosList, callback, target, priority, paused);
}

void Scheduler::removeUpdate(std::unordered_map<void*, UpdateLocation>::iterator found) {
  // During a pass the entry stays in its list, skipped, until the pass ends.
  if (_updateHashLocked)
    found->second.entry->markedForDeletion = true;
  else
    found->second.list->erase(found->second.entry);
  // The hash entry goes at once, so lookups no longer find the target and it can be scheduled
  // again. A marked list entry stays until the sweep at the end of update.
  _hashForUpdates.erase(found);
}

void Scheduler::unscheduleUpdate(void* target) {
  if (target == nullptr) return;
  auto found = _hashForUpdates.find(target);
  if (found != _hashForUpdates.end()) removeUpdate(found);
}

void Scheduler::unscheduleAllForTarget(void* target) {
  if (target == nullptr) return;
  auto found = _hashForTimers.find(target);
  if (found != _hashForTimers.end()) {
    auto element = found->second;
    // All timers are aborted before the vector is cleared, so a catch-up loop running one of them
    // stops.
    for (auto& timer : element->timers) timer->abort();
    element->timers.clear();
    if (_currentTarget == &*element)
      _currentTargetSalvaged = true;
    else
      removeTimerTarget(element);
  }
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
  // Targets are copied first because unscheduleAllForTarget erases groups from _timerTargets.
  // Every target with timers loses all its timers and its per-frame entry, whatever minPriority
  // is; the second pass removes the remaining entries at or above minPriority.
  std::vector<void*> targets;
  for (const auto& element : _timerTargets) targets.push_back(element.target);
  for (void* target : targets) unscheduleAllForTarget(target);

  targets.clear();
  for (UpdateList* list : {&_updatesNegList, &_updates0List, &_updatesPosList})
    for (const auto& entry : *list)
      if (!entry.markedForDeletion && entry.priority >= minPriority) targets.push_back(entry.target);
  for (void* target : targets) unscheduleUpdate(target);
}

// ---- pausing

void Scheduler::pauseTarget(void* target) {
  // Only existing records are changed. A target paused before anything is scheduled for it is not
  // remembered, and a later schedule takes its paused argument instead.
  auto timers = _hashForTimers.find(target);
  if (timers != _hashForTimers.end()) timers->second->paused = true;
  auto update = _hashForUpdates.find(target);
  if (update != _hashForUpdates.end()) update->second.entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  auto timers = _hashForTimers.find(target);
  if (timers != _hashForTimers.end()) timers->second->paused = false;
  auto update = _hashForUpdates.find(target);
  if (update != _hashForUpdates.end()) update->second.entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
  auto timers = _hashForTimers.find(target);
  // When a target has both, the timer group's flag is reported.
  if (timers != _hashForTimers.end()) return timers->second->paused;
  auto update = _hashForUpdates.find(target);
  if (update != _hashForUpdates.end()) return update->second.entry->paused;
  return false;
}

// ---- the frame

void Scheduler::sweepDeletedUpdates(UpdateList& list) {
  list.remove_if([](const UpdateEntry& entry) { return entry.markedForDeletion; });
}

void Scheduler::update(float dt) {
  // Set for the whole pass so that removals made by callbacks mark per-frame entries instead of
  // erasing them from the lists being walked.
  _updateHashLocked = true;
  // The scale applies to both per-frame entries and timers; for example, a scale of 0.5 turns a dt
  // of 0.016 into 0.008.
  if (_timeScale != 1.0f) dt *= _timeScale;

  for (UpdateList* list : {&_updatesNegList, &_updates0List, &_updatesPosList}) {
    for (auto it = list->begin(); it != list->end();) {
      // next is fixed before the call. An entry inserted right after the current one by its
      // callback therefore waits for the next frame.
      auto next = std::next(it);
      if (!it->paused && !it->markedForDeletion) it->callback(dt);
      it = next;
    }
  }

  for (auto it = _timerTargets.begin(); it != _timerTargets.end();) {
    _currentTarget = &*it;
    _currentTargetSalvaged = false;
    // A paused group keeps its place but runs nothing, and its timers' elapsed time does not
    // advance.
    if (!it->paused) {
      // The size is read again on each step because callbacks may add or remove timers of this
      // target.
      for (it->timerIndex = 0; it->timerIndex < static_cast<int>(it->timers.size()); ++it->timerIndex) {
        std::shared_ptr<Timer> timer = it->timers[static_cast<std::size_t>(it->timerIndex)];
        timer->update(dt);
      }
    }
    // next is taken before the current group may be erased. A flagged group that got a new timer
    // during the pass is kept, because its vector is no longer empty.
    auto next = std::next(it);
    if (_currentTargetSalvaged && it->timers.empty()) removeTimerTarget(it);
    it = next;
  }
  _currentTarget = nullptr;

  // The sweep comes after the timers because timer callbacks can unschedule per-frame entries too.
  sweepDeletedUpdates(_updatesNegList);
  sweepDeletedUpdates(_updates0List);
  sweepDeletedUpdates(_updatesPosList);
  _updateHashLocked = false;
}

}  // namespace cocos2d

#pragma once

#include <climits>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CCRef.h"

namespace cocos2d {

using ccSchedulerFunc = std::function<void(float)>;

// Drives per-frame updates and interval timers. Targets are raw pointers: the scheduler never retains them.
//
// One update(dt) runs the per-frame callbacks (priority < 0 ascending, then 0 in scheduling order, then > 0
// ascending), then the timers, target by target in the order each target got its first timer.
class Scheduler : public Ref {
 public:
  // The action manager runs at this priority, before every node's update.
  static const int PRIORITY_SYSTEM = INT_MIN;
  static const int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

  Scheduler();
  ~Scheduler() override;

  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float timeScale) { _timeScale = timeScale; }

  void update(float dt);

  // Interval timers. repeat counts the calls after the first (CC_REPEAT_FOREVER: no limit); delay comes
  // before the first call. Scheduling an existing key (or selector) for the same target only changes its
  // interval. The first paused state given for a target holds for all its timers.
  void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                float delay, bool paused, const std::string& key);
  void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                const std::string& key);
  void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                bool paused);
  void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

  // Calls target->update(dt) every frame.
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
  }
  void schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused);

  void unschedule(const std::string& key, void* target);
  void unschedule(SEL_SCHEDULE selector, Ref* target);
  void unscheduleUpdate(void* target);
  void unscheduleAllForTarget(void* target);
  void unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_SYSTEM); }
  void unscheduleAllWithMinPriority(int minPriority);

  bool isScheduled(const std::string& key, const void* target) const;
  bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

  // Pausing covers the target's timers and its per-frame update.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

 private:
  class Timer;
  struct TimerTarget {
    void* target = nullptr;
    std::vector<std::shared_ptr<Timer>> timers;
    int timerIndex = 0;
    bool paused = false;
  };
  struct UpdateEntry {
    ccSchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool markedForDeletion = false;
  };
  using UpdateList = std::list<UpdateEntry>;
  struct UpdateLocation {
    UpdateList* list;
    UpdateList::iterator entry;
  };
  using TimerTargetList = std::list<TimerTarget>;

  TimerTarget* timerTargetFor(void* target, bool paused);
  void addTimer(TimerTarget* element, std::shared_ptr<Timer> timer);
  // Removes the timer at index from its target, keeping the pass over the target's timers consistent.
  void removeTimerAt(TimerTargetList::iterator element, std::size_t index);
  void removeTimerTarget(TimerTargetList::iterator element);
  void appendIn(UpdateList& list, const ccSchedulerFunc& callback, void* target, bool paused);
  void priorityIn(UpdateList& list, const ccSchedulerFunc& callback, void* target, int priority, bool paused);
  void removeUpdate(std::unordered_map<void*, UpdateLocation>::iterator found);
  void sweepDeletedUpdates(UpdateList& list);

  float _timeScale = 1.0f;

  UpdateList _updatesNegList;
  UpdateList _updates0List;
  UpdateList _updatesPosList;
  std::unordered_map<void*, UpdateLocation> _hashForUpdates;

  TimerTargetList _timerTargets;
  std::unordered_map<const void*, TimerTargetList::iterator> _hashForTimers;
  TimerTarget* _currentTarget = nullptr;
  bool _currentTargetSalvaged = false;
  bool _updateHashLocked = false;
};

}  // namespace cocos2d

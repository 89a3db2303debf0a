#pragma once

#include <string>
#include <unordered_map>

#include "base/CCData.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"

namespace cocostudio::timeline {

/** Timelines read from layout files. One prototype per file name (the name exactly as given), parsed
    once; every caller gets its own copy. */
class ActionTimelineCache {
 public:
  static ActionTimelineCache* getInstance();
  static void destroyInstance();

  ActionTimelineCache() = default;
  ~ActionTimelineCache();
  ActionTimelineCache(const ActionTimelineCache&) = delete;
  ActionTimelineCache& operator=(const ActionTimelineCache&) = delete;

  /** Forgets every prototype. */
  void purge();
  void removeAction(const std::string& fileName);

  /** A copy of the file's timeline, autoreleased; null when the file is missing or not a layout. */
  ActionTimeline* createActionWithFlatBuffersFile(const std::string& fileName);
  /** The cached prototype of the file, read on first use; null when it cannot be read. */
  ActionTimeline* loadAnimationActionWithFlatBuffersFile(const std::string& fileName);
  /** A new timeline from layout bytes, autoreleased and not cached; null when they are not a layout.
      `fileName` names the bytes in log lines. */
  ActionTimeline* createActionWithDataBuffer(const cocos2d::Data& data, const std::string& fileName);

 private:
  std::unordered_map<std::string, ActionTimeline*> _animationActions;  // retained prototypes
};

}  // namespace cocostudio::timeline

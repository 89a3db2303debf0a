#pragma once

#include <functional>
#include <vector>

#include "base/CCEventListener.h"

namespace cocos2d {

class Touch;

// Sees each touch separately. A touch whose onTouchBegan answered true is claimed: its moves, end and cancel
// come to this listener only, and, when the listener swallows, to no listener after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static const std::string LISTENER_ID;

  static EventListenerTouchOneByOne* create();
  ~EventListenerTouchOneByOne() override = default;

  void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
  bool isSwallowTouches() const { return _needSwallow; }

  // Needs onTouchBegan.
  bool checkAvailable() override;
  // Copies the callbacks and the swallow flag, not the claimed touches.
  EventListenerTouchOneByOne* clone() override;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  EventListenerTouchOneByOne() = default;
  bool init();

 private:
  std::vector<Touch*> _claimedTouches;
  bool _needSwallow = false;

  friend class EventDispatcher;
};

// Sees all the touches of an event that no one-by-one listener swallowed, at once.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static const std::string LISTENER_ID;

  static EventListenerTouchAllAtOnce* create();
  ~EventListenerTouchAllAtOnce() override = default;

  // Needs at least one callback.
  bool checkAvailable() override;
  EventListenerTouchAllAtOnce* clone() override;

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

  EventListenerTouchAllAtOnce() = default;
  bool init();
};

}  // namespace cocos2d

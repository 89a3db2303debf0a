#pragma once

#include "nobj/CustomHandler.h"
#include "nobj/HitPoint.h"
#include "nobj/Script.h"
#include "nobj/StateChanger.h"
#include "talavm/VMObjectRef.h"

namespace talavm {
class VMCore;
}

namespace nobj {

// The native half of a game object whose behaviour is script: the four phases that the updater
// lists call, a state machine, a script runner, hit points and the hooks of a custom object. It holds
// its script runner and its state machine: the kind of character decides what happens when a call of
// either returns.
class CharaBase : private Script::Holder {
public:
  CharaBase(const CharaBase&) = delete;
  CharaBase& operator=(const CharaBase&) = delete;

  virtual void procBegin() = 0;
  virtual void procUpdate() = 0;
  virtual void procEnd() = 0;
  virtual void pause(bool paused) = 0;

  // The dead flag only goes from false to true; it is independent of the hit points.
  void dead() { dead_ = true; }
  bool isDead() const { return dead_; }
  // Null clears the custom object and its hooks; false, changing nothing, for a value that is no
  // script object.
  bool setCustom(talavm::VMObjectRef object) { return customHandler_.setObject(object); }
  talavm::VMObjectRef custom() const { return customHandler_.object(); }

  StateChanger* stateChanger() { return &stateChanger_; }
  Script* script() { return &script_; }
  HitPoint* hitPoint() { return &hitPoint_; }
  const HitPoint* hitPoint() const { return &hitPoint_; }
  CustomHandler* customHandler() { return &customHandler_; }

protected:
  explicit CharaBase(talavm::VMCore* vm);
  // Leaves every updater list.
  ~CharaBase();

private:
  bool dead_ = false;
  StateChanger stateChanger_;
  Script script_;
  HitPoint hitPoint_;
  CustomHandler customHandler_;
};

}  // namespace nobj

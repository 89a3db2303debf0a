#pragma once

#include "math/Vec2.h"
#include "snd/SeHandle.h"
#include "zem/util/ClosedSingletonAccessor.h"

namespace snd {

class Manager;

// A sound effect whose volume and pan follow its x distance to the listener (the manager's positional
// controller sets them each update). Not copyable.
class Se3DHandle : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  Se3DHandle();
  virtual ~Se3DHandle();
  Se3DHandle(const Se3DHandle&) = delete;
  Se3DHandle& operator=(const Se3DHandle&) = delete;

  void play(const char* name, bool loop) { se_.play(name, loop); }
  void stop() { se_.stop(); }
  bool isPlaying() const { return se_.isPlaying(); }
  void pause() { se_.pause(); }
  void resume() { se_.resume(); }
  bool isPaused() const { return se_.isPaused(); }
  void setPosition(const cocos2d::Vec2& p) { position_ = p; }
  cocos2d::Vec2 position() const { return position_; }

  SeHandle& se() { return se_; }

private:
  SeHandle se_;
  cocos2d::Vec2 position_;
};

}  // namespace snd

#pragma once

#include "cricket/Manager.h"
#include "snd/BgmPlayer.h"
#include "snd/Se3DController.h"
#include "zem/util/ClosedSingleton.h"
#include "zem/util/FixedArray.h"

namespace snd {

class SeHandle;

// The sound service: the started audio kit, the one music player, the list of live sound-effect
// handles that the sound-effect switch reaches (64 places, not owning) and the positional controller.
// Every handle must be gone before the manager goes.
class Manager : public zem::util::ClosedSingleton<Manager> {
public:
  Manager();
  ~Manager();

  // Once per frame, before the script's update: the kit, the music, the positional sounds.
  void update();
  void suspend();
  void resume();
  void setBgmEnable(bool flag) { bgm_.setEnable(flag); }
  // Stored and handed to every listed handle, in list order.
  void setSeEnable(bool flag);
  // A listed handle changes nothing; otherwise listed when there is room. Either way the handle then
  // takes the current switch.
  void addSe(SeHandle* handle);
  void removeSe(SeHandle* handle);

  BgmPlayer& bgm() { return bgm_; }
  const BgmPlayer& bgm() const { return bgm_; }
  Se3DController& se3d() { return se3d_; }

private:
  cricket::Manager kit_;
  BgmPlayer bgm_;
  zem::util::FixedArray<SeHandle*, 64> seList_;
  Se3DController se3d_;
  bool isSeEnable_ = true;
};

}  // namespace snd

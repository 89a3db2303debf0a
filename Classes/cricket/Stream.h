#pragma once

#include "zem/util/NonCopyable.h"

class CkSound;

namespace cricket {

// At most one streamed kit sound, read from "<name>.cks", started by update once the kit has it ready.
class Stream : private zem::util::NonCopyable {
public:
  Stream() = default;
  virtual ~Stream();

  // Destroys the sound; a start still pending stays pending, with no sound to start.
  void stop();
  // Stops, then makes the stream sound and marks the start pending, even when no sound was made.
  void play(const char* name, bool loop);
  // Once per frame: a pending start happens when the kit reports the sound ready (play, the stored
  // volume, then the endless loop when asked for).
  void update();
  bool isPlaying() const;
  void pause();
  void resume();
  // Stored, and handed to the sound whenever one exists, started or not.
  void setVolume(float v);
  // Handed to the sound when one exists; not remembered.
  void setSpeed(float s);
  // 0 without a sound.
  float getSpeed() const;

private:
  CkSound* sound_ = nullptr;
  float volume_ = 1.0f;
  bool isPending_ = false;
  bool isLoop_ = false;
};

}  // namespace cricket

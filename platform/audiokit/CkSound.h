#pragma once

#include <memory>

#include "audiokit/CkPathType.h"
#include "audiokit/Voice.h"

class CkBank;

namespace audiokit {
class BankImage;
class StreamSource;
}

// One playing sound: a bank entry or a stream. Made not playing; freed with destroy.
class CkSound {
 public:
  // The bank's first entry called `name`, or null.
  static CkSound* newBankSound(CkBank* bank, const char* name);
  // A stream read ahead in each CkUpdate and when it starts; ready from the first CkUpdate after this
  // call. The kind of file comes from `extension`, or from the end of the path when it is null: only
  // "cks" (any case) is read. Null, with a log line, for other kinds and for files missing or refused.
  static CkSound* newStreamSound(const char* path, CkPathType pathType = kCkPathType_Resource, int offset = 0,
                                 int length = 0, const char* extension = nullptr);

  bool isReady() const;
  // Starts a sound that is not playing, from its first frame.
  void play();
  // From play until the end or destroy, also while paused.
  bool isPlaying() const;
  void setPaused(bool paused);
  bool isPaused() const;
  // Jumps back to the loop start still to take; negative: loops without end.
  void setLoopCount(int count);
  // 0..1 and -1 (left)..1 (right); values outside are clamped, not-a-number taken as 0.
  void setVolume(float volume);
  void setPan(float pan);
  // A factor above 0, at most 16; others are ignored.
  void setSpeed(float speed);
  float getSpeed() const;
  void destroy();

 private:
  CkSound();
  ~CkSound();

  audiokit::Voice voice_;
  std::shared_ptr<const audiokit::BankImage> bank_;
  std::unique_ptr<audiokit::StreamSource> stream_;
};

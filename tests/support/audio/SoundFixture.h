#pragma once

#include <memory>
#include <string>

#include "support/audio/KitFixture.h"
#include "snd/Manager.h"

namespace audiosupport {

// Level of each sound that writeTestSounds puts in place (mono unless said, constant): the captured
// mix tells which played, how loud and where.
constexpr std::int16_t kTapLevel = 1000;     // "Tap" in "sound/Bank.ckb": one second
constexpr std::int16_t kPopLevel = 3000;     // "Pop": one second
constexpr std::int16_t kShortLevel = 500;    // "Short": 800 frames
constexpr std::int16_t kSongLevel = 4000;    // stream "music/Song.cks": stereo ADPCM, one second
constexpr std::int16_t kJingleLevel = 6000;  // stream "music/Jingle.cks": 0.2 s

// The test bank "sound/Bank.ckb" and the streams above.
void writeTestSounds(const ResourceFolder& folder);

// A KitTest with the test sounds in place and a sound manager (which starts the kit and opens the
// bank) made by startManager.
class SoundTest : public KitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void startManager() { manager_ = std::make_unique<snd::Manager>(); }
  void stopManager() { manager_.reset(); }
  snd::Manager& manager() { return *manager_; }
  // Frames of the system: the manager's update.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) manager_->update();
  }
  // The left and right levels of the frame last captured.
  static float lastLeft() { return left(capturedFrames() - 1); }
  static float lastRight() { return right(capturedFrames() - 1); }

 private:
  std::unique_ptr<snd::Manager> manager_;
};

}  // namespace audiosupport

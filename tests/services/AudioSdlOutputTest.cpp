// The SDL output: under SDL's "dummy" driver the mixing runs in SDL's audio thread and a sound plays
// to its end in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/audio/KitFixture.h"
#include "audiokit/Ck.h"
#include "audiokit/CkBank.h"
#include "audiokit/CkSound.h"

using namespace audiosupport;

TEST_F(KitTest, SdlOutputPlaysASoundToItsEnd) {
  writeResource("Bank.ckb", writeBank({constantSound("Tap", 1000, 4800)}).bytes);
  CkConfig config;
  config.output = audiokit::OutputKind::Sdl;
  ASSERT_TRUE(CkInit(&config));
  CkBank* bank = CkBank::newBank("Bank.ckb", kCkPathType_Resource, 0, 0);
  ASSERT_TRUE(bank);
  CkSound* sound = CkSound::newBankSound(bank, "Tap");
  ASSERT_TRUE(sound);
  sound->play();
  const auto start = std::chrono::steady_clock::now();
  while (sound->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    CkUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(sound->isPlaying());
  // A tenth of a second of sound does not end at once: the output plays in real time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  sound->destroy();
  bank->destroy();
  CkShutdown();
}

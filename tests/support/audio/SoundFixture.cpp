/*
 * Puts the fixed test bank and streams into each SoundTest's resource folder before the test body
 * runs, and removes the manager first on exit.
 */
#include "support/audio/SoundFixture.h"

namespace audiosupport {

void writeTestSounds(const ResourceFolder& folder) {
  folder.write("sound/Bank.ckb", writeBank({constantSound("Tap", kTapLevel, 48000), constantSound("Pop", kPopLevel, 48000),
                                            constantSound("Short", kShortLevel, 800)})
                                     .bytes);
  folder.write("music/Song.cks", writeStream(constantSound("Song", kSongLevel, 48000, 2, Format::Adpcm)).bytes);
  folder.write("music/Jingle.cks", writeStream(constantSound("Jingle", kJingleLevel, 9600)).bytes);
}

void SoundTest::SetUp() {
  KitTest::SetUp();
  writeTestSounds(folder());
}

void SoundTest::TearDown() {
  // The manager goes before the base tear-down, so it is gone before the kit is shut down and the
  // folder removed.
  manager_.reset();
  KitTest::TearDown();
}

}  // namespace audiosupport

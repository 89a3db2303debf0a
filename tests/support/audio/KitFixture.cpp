/*
 * Sets up and tears down the audio kit's test environment. It makes a temporary folder the
 * engine's only search path, sets capture as the default output, and provides helpers that read
 * the captured interleaved stereo mix. The constructor and destructor mirror each other, so each
 * test starts with a fresh file lookup and ends with the kit shut down, SDL output restored and
 * the folder deleted.
 */
#include "support/audio/KitFixture.h"

#include <cstdlib>

#include "audiokit/Capture.h"
#include "audiokit/Ck.h"
#include "audiokit/CkConfig.h"
#include "platform/CCFileUtils.h"
#include "support/files/TempDir.h"

namespace audiosupport {

ResourceFolder::ResourceFolder() {
  dir_ = talatest::makeTempDir("audio-test");
  // The file-lookup singleton is rebuilt so that no search path from an earlier test remains.
  cocos2d::FileUtils::destroyInstance();
  cocos2d::FileUtils::getInstance()->setSearchPaths({dir_.string() + "/"});
  audiokit::setDefaultOutput(audiokit::OutputKind::Capture);
}

ResourceFolder::~ResourceFolder() {
  CkShutdown();
  audiokit::setDefaultOutput(audiokit::OutputKind::Sdl);
  // Destroyed again so that no later lookup points at the folder about to be removed.
  cocos2d::FileUtils::destroyInstance();
  std::filesystem::remove_all(dir_);
}

void ResourceFolder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path file = dir_ / name;
  std::filesystem::create_directories(file.parent_path());
  saveFile(file.string(), bytes);
}

std::string ResourceFolder::path(const std::string& name) const { return (dir_ / name).string(); }

CaptureOutput::CaptureOutput() { audiokit::setDefaultOutput(audiokit::OutputKind::Capture); }
CaptureOutput::~CaptureOutput() { audiokit::setDefaultOutput(audiokit::OutputKind::Sdl); }

// Captured samples alternate left, right as floats; scaling by 32768 gives 16-bit units, and at()
// throws past the end.
float capturedLeft(std::size_t frame) { return audiokit::captured().at(2 * frame) * 32768.0f; }
float capturedRight(std::size_t frame) { return audiokit::captured().at(2 * frame + 1) * 32768.0f; }
std::size_t capturedFrames() { return audiokit::captured().size() / 2; }

void KitTest::startKit(int framesPerUpdate) {
  CkConfig config;
  config.framesPerUpdate = framesPerUpdate;
  ASSERT_TRUE(CkInit(&config));
}

}  // namespace audiosupport

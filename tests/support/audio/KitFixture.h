#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/audio/SoundWriter.h"

namespace audiosupport {

// A fresh resource folder, found by the kit's path type 1 through the engine's file lookup, with the
// kit's capture output set as the default, so that the program's own CkInit captures too. Afterwards
// the kit is shut down if still running, and the folder removed.
class ResourceFolder {
 public:
  ResourceFolder();
  ~ResourceFolder();
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

  // Writes a file under the folder; `name` may hold folders ("sound/Bank.ckb").
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string path(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

// The kit's default output set to capture for one scope, so that the program's own CkInit captures
// its mix; the SDL output again afterwards.
class CaptureOutput {
 public:
  CaptureOutput();
  ~CaptureOutput();
  CaptureOutput(const CaptureOutput&) = delete;
  CaptureOutput& operator=(const CaptureOutput&) = delete;
};

// Capture frames per 30 Hz update.
constexpr int kUpdateFrames = 1600;

// The captured left or right sample at output frame `frame`, in 16-bit units.
float capturedLeft(std::size_t frame);
float capturedRight(std::size_t frame);
std::size_t capturedFrames();

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.emplace(); }
  void TearDown() override { folder_.reset(); }

  void writeResource(const std::string& name, const std::vector<std::uint8_t>& bytes) const { folder_->write(name, bytes); }
  std::string resourcePath(const std::string& name) const { return folder_->path(name); }
  const ResourceFolder& folder() const { return *folder_; }
  // Starts the kit with the capture output.
  void startKit(int framesPerUpdate = kUpdateFrames);

  static float left(std::size_t frame) { return capturedLeft(frame); }
  static float right(std::size_t frame) { return capturedRight(frame); }

 private:
  std::optional<ResourceFolder> folder_;
};

}  // namespace audiosupport

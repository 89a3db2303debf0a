#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// The sound mix of a headless run as a WAV file: 16-bit PCM, stereo, 48 kHz. Blocks are appended as the
// frames run; the sizes in the header are written when the file is closed.
class CaptureFile {
public:
  // The open file, or null with the reason in `error`.
  static std::unique_ptr<CaptureFile> open(const std::string& path, std::string& error);
  ~CaptureFile();
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  // Interleaved left, right samples in -1..1.
  void append(const std::vector<float>& samples);
  void appendSilence(std::size_t frames);
  // Writes the header's sizes; false when the file could not be written.
  bool close();

  const std::string& path() const { return path_; }

private:
  CaptureFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  bool writeHeader();

  std::FILE* file_;
  std::string path_;
  std::size_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace desktop

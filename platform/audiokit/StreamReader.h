#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audiokit/SampleInfo.h"

namespace audiokit {

// A stream file read piece by piece in the order it plays: the file header (type 0), the description
// at 16 and blocks from 44 to the end of the file; the block count comes from the file's size. Loops
// are taken here, each time the reading reaches the loop end, with the loop count of that moment.
class StreamReader {
 public:
  // Takes the open file, whose stream starts at `offset` and runs `length` bytes (0: to the end).
  // Null, with a log line, when the file is refused.
  static std::unique_ptr<StreamReader> open(std::FILE* file, long offset, long length, const char* what);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  const SampleInfo& info() const { return info_; }
  std::int64_t frameCount() const { return frameCount_; }

  // Up to `maxFrames` interleaved frames in playing order into `out`. Before `mayLoop` is given, the
  // reading stops at the loop end instead of deciding whether to loop. Returns the frames written.
  int read(float* out, int maxFrames, bool mayLoop);
  // True once everything has been read and no loop is left.
  bool atEnd() const { return atEnd_; }
  // True when the last read stopped at the loop end, waiting for `mayLoop`.
  bool waitsAtLoopEnd() const { return waitsAtLoopEnd_; }
  void setLoopCount(int count) { loopsLeft_ = count; }
  // Back to the first frame, loops as stored in the file.
  void rewind();

 private:
  StreamReader() = default;
  bool loadBlock(std::int64_t block);

  std::FILE* file_ = nullptr;
  long dataStart_ = 0;
  SampleInfo info_;
  std::int64_t blocks_ = 0;
  std::int64_t frameCount_ = 0;
  bool loops_ = false;  // the loop region lies inside the sound
  std::int64_t loopStart_ = 0;
  std::int64_t loopEnd_ = 0;
  int loopsLeft_ = 0;
  std::int64_t cursor_ = 0;
  bool atEnd_ = false;
  bool waitsAtLoopEnd_ = false;
  std::vector<std::uint8_t> blockBytes_;
  std::vector<float> blockFrames_;
  std::int64_t loadedBlock_ = -1;
};

}  // namespace audiokit

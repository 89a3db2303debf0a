/*
 * Writes 16-bit stereo 48 kHz PCM WAV. open writes a 44-byte header with zero sizes, append turns
 * float samples into little-endian int16 and writes them after it, and close rewrites the header
 * with the counted sizes. A failed write is remembered and reported by close.
 */
#include "CaptureFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Printable.h"

namespace desktop {

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;
constexpr std::size_t kHeaderBytes = 44;
// The data chunk's size field is 32 bits.
constexpr std::size_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

// Little-endian, moving the cursor on: 0x1234 writes 0x34 then 0x12.
void put16(unsigned char*& at, std::uint16_t v) {
  *at++ = static_cast<unsigned char>(v);
  *at++ = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char*& at, std::uint32_t v) {
  put16(at, static_cast<std::uint16_t>(v));
  put16(at, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::unique_ptr<CaptureFile> CaptureFile::open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write the capture file " + printable(path);
    return nullptr;
  }
  std::unique_ptr<CaptureFile> capture(new CaptureFile(file, path));
  if (!capture->writeHeader()) {
    error = "cannot write the capture file " + printable(path);
    return nullptr;
  }
  return capture;
}

CaptureFile::~CaptureFile() {
  if (file_) std::fclose(file_);
}

bool CaptureFile::writeHeader() {
  // The clamp keeps the 32-bit casts below in range; close refuses an oversized file before
  // calling this.
  const std::size_t dataBytes = std::min(samples_ * kBytesPerSample, kMaxDataBytes);
  unsigned char header[kHeaderBytes];
  unsigned char* at = header;
  std::memcpy(at, "RIFF", 4);
  at += 4;
  put32(at, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes));
  std::memcpy(at, "WAVEfmt ", 8);
  at += 8;
  put32(at, 16);
  put16(at, 1);  // PCM
  put16(at, kChannels);
  put32(at, kRate);
  put32(at, kRate * kChannels * kBytesPerSample);
  put16(at, kChannels * kBytesPerSample);
  put16(at, 8 * kBytesPerSample);
  std::memcpy(at, "data", 4);
  at += 4;
  put32(at, static_cast<std::uint32_t>(dataBytes));
  // Seeks to the start so that close overwrites the placeholder written at open.
  return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, kHeaderBytes, file_) == kHeaderBytes;
}

void CaptureFile::append(const std::vector<float>& samples) {
  std::vector<unsigned char> bytes(samples.size() * kBytesPerSample);
  unsigned char* at = bytes.data();
  for (float s : samples) {
    // Clamped to -1..1 then scaled: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767.
    const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(at, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  // failed_ stays set once a write fails; samples_ still counts so that close can check the size.
  failed_ = failed_ || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
  samples_ += samples.size();
}

// Counts stereo frames: 1600 frames append 3200 zero samples.
void CaptureFile::appendSilence(std::size_t frames) { append(std::vector<float>(frames * kChannels, 0.0f)); }

bool CaptureFile::close() {
  // The header is rewritten only when every write succeeded and the size fits; the file is closed
  // either way.
  const bool written = !failed_ && samples_ * kBytesPerSample <= kMaxDataBytes && writeHeader();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

}  // namespace desktop

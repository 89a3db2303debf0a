/*
 * Decodes the 28-byte sound description field by field, then refuses it when the format, channels,
 * rate, block count or block shape is out of range. blockShape gives the bytes and frames per
 * block that each format needs, and the stored values must equal them exactly.
 */
#include "audiokit/SampleInfo.h"

#include <algorithm>

#include "audiokit/ByteReader.h"
#include "audiokit/KitLog.h"

namespace audiokit {
namespace {

// Bytes and frames of one block of `channels` channels in `format`.
bool blockShape(SampleFormat format, int channels, int& bytes, int& frames) {
  switch (format) {
    case SampleFormat::Pcm16: bytes = 2 * channels; frames = 1; return true;
    case SampleFormat::Pcm8: bytes = channels; frames = 1; return true;
    case SampleFormat::Adpcm: bytes = 24 * channels; frames = 36; return true;
    case SampleFormat::Float: bytes = 4 * channels; frames = 1; return true;
  }
  // Reached for a format byte outside the four known values, since the switch has no default.
  return false;
}

}  // namespace

bool readSampleInfo(const std::uint8_t* data, SampleInfo& info, const char* what) {
  // data must hold kSampleInfoSize readable bytes. Every field is written before any check, so a
  // refused description leaves info partly filled.
  info.format = SampleFormat(data[0]);
  info.channels = data[1];
  info.rate = readU16(data + 2);
  info.blocks = readS32(data + 4);
  info.bytesPerBlock = readU16(data + 8);
  info.framesPerBlock = readU16(data + 10);
  // Maps 0..65535 to 0..1; for example 32768 gives about 0.5.
  info.volume = float(readU16(data + 12)) / 65535.0f;
  // -32768 divides to just below -1, so the clamp keeps pan within -1..1.
  info.pan = std::clamp(float(readS16(data + 14)) / 32767.0f, -1.0f, 1.0f);
  info.loopStart = readU32(data + 16);
  info.loopEnd = readU32(data + 20);
  info.loopCount = readS16(data + 24);

  int bytes = 0;
  int frames = 0;
  if (!blockShape(info.format, info.channels, bytes, frames)) {
    kitLog("%s: unknown sample format %d", what, int(data[0]));
    return false;
  }
  if (info.channels != 1 && info.channels != 2) {
    kitLog("%s: %d channels", what, info.channels);
    return false;
  }
  if (info.rate == 0) {
    kitLog("%s: sample rate 0", what);
    return false;
  }
  if (info.blocks < 0) {
    kitLog("%s: block count %d", what, int(info.blocks));
    return false;
  }
  if (info.bytesPerBlock != bytes || info.framesPerBlock != frames) {
    kitLog("%s: blocks of %d bytes and %d frames do not fit the format", what, info.bytesPerBlock,
           info.framesPerBlock);
    return false;
  }
  return true;
}

}  // namespace audiokit

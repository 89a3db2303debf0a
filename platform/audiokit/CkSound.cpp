/*
 * Builds sounds on the kit's mixer: a bank sound points its voice at the bank's decoded frames,
 * while a stream sound gets a StreamSource that the kit services each update. Both voices are
 * linked into the mixer under its lock. Setters change the voice under the same lock, and destroy
 * unlinks the voice before freeing the sound.
 */
#include "audiokit/CkSound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "audiokit/BankImage.h"
#include "audiokit/CkBank.h"
#include "audiokit/Kit.h"
#include "audiokit/KitLog.h"
#include "audiokit/ResourceFile.h"
#include "audiokit/StreamSource.h"

namespace {

constexpr double kOutputRate = 48000.0;
constexpr float kMaxSpeed = 16.0f;

// The kit's lock while the kit runs; a sound outlasting CkShutdown has nobody to share with.
std::unique_lock<std::mutex> lockKit() {
  // With no kit the returned lock holds no mutex, so the setters still work after CkShutdown.
  audiokit::Kit* kit = audiokit::Kit::get();
  return kit ? std::unique_lock<std::mutex>(kit->mixer().lock()) : std::unique_lock<std::mutex>();
}

// Only NaN becomes 0; infinities are left for the callers' clamps to bound.
float finiteOrZero(float v) { return std::isnan(v) ? 0.0f : v; }

bool endsWithCks(const char* text) {
  const std::size_t n = std::strlen(text);
  // Only the last three characters are compared, case-insensitively, so "cks", ".CKS" and "x.cks"
  // all pass.
  if (n < 3) return false;
  const char* tail = text + n - 3;
  return std::tolower(static_cast<unsigned char>(tail[0])) == 'c' &&
         std::tolower(static_cast<unsigned char>(tail[1])) == 'k' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 's';
}

void applyDefaults(audiokit::Voice& voice, const audiokit::SampleInfo& info) {
  voice.channels = info.channels;
  // The ratio of the sample's rate to the 48 kHz output; e.g. 24000 Hz gives 0.5.
  voice.rateRatio = double(info.rate) / kOutputRate;
  voice.volume = info.volume;
  voice.pan = info.pan;
  voice.loopsLeft = info.loopCount;
}

}  // namespace

CkSound::CkSound() = default;
CkSound::~CkSound() = default;

CkSound* CkSound::newBankSound(CkBank* bank, const char* name) {
  audiokit::Kit* kit = audiokit::Kit::get();
  if (!kit || !bank) return nullptr;
  const audiokit::BankSample* sample = bank->image()->find(name);
  if (!sample) return nullptr;
  CkSound* sound = new CkSound();
  // Holding the image keeps voice.frames, which point into it, valid after the bank is destroyed.
  sound->bank_ = bank->image();
  audiokit::Voice& voice = sound->voice_;
  applyDefaults(voice, sample->info);
  voice.frames = sample->frames.data();
  voice.frameCount = sample->frameCount;
  voice.loop = audiokit::LoopRegion::of(sample->info, sample->frameCount);
  std::lock_guard<std::mutex> guard(kit->mixer().lock());
  kit->mixer().link(voice);
  return sound;
}

CkSound* CkSound::newStreamSound(const char* path, CkPathType pathType, int offset, int length, const char* extension) {
  audiokit::Kit* kit = audiokit::Kit::get();
  if (!kit || !path) return nullptr;
  // The extension, when given, decides alone; the path's end is checked only when the extension is
  // null.
  if (!endsWithCks(extension ? extension : path)) {
    audiokit::kitLog("%s: only .cks streams are read", path);
    return nullptr;
  }
  const std::string file = audiokit::resolvePath(path, pathType);
  if (file.empty()) return nullptr;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle) {
    audiokit::kitLog("%s: cannot be opened", file.c_str());
    return nullptr;
  }
  auto reader = audiokit::StreamReader::open(handle, offset, length, file.c_str());
  if (!reader) return nullptr;
  CkSound* sound = new CkSound();
  applyDefaults(sound->voice_, reader->info());
  sound->stream_ = std::make_unique<audiokit::StreamSource>(std::move(reader), sound->voice_);
  // From here on the kit reads the stream ahead in each update; destroy removes it again before
  // freeing.
  kit->addStream(sound->stream_.get());
  std::lock_guard<std::mutex> guard(kit->mixer().lock());
  kit->mixer().link(sound->voice_);
  return sound;
}

bool CkSound::isReady() const { return !stream_ || stream_->isReady(); }

void CkSound::play() {
  audiokit::Kit* kit = audiokit::Kit::get();
  if (isPlaying()) return;
  if (stream_ && kit) stream_->start(kit->mixer());
  auto guard = lockKit();
  voice_.position = 0.0;
  voice_.playing = true;
}

bool CkSound::isPlaying() const {
  auto guard = lockKit();
  return voice_.playing;
}

void CkSound::setPaused(bool paused) {
  auto guard = lockKit();
  voice_.paused = paused;
}

bool CkSound::isPaused() const {
  auto guard = lockKit();
  return voice_.paused;
}

void CkSound::setLoopCount(int count) {
  if (stream_) {
    // Streams loop in their reader, not in the voice, so the count goes to the reader.
    stream_->reader().setLoopCount(count);
    return;
  }
  auto guard = lockKit();
  voice_.loopsLeft = count;
}

void CkSound::setVolume(float volume) {
  auto guard = lockKit();
  voice_.volume = std::clamp(finiteOrZero(volume), 0.0f, 1.0f);
}

void CkSound::setPan(float pan) {
  auto guard = lockKit();
  voice_.pan = std::clamp(finiteOrZero(pan), -1.0f, 1.0f);
}

void CkSound::setSpeed(float speed) {
  if (!std::isfinite(speed) || speed <= 0.0f) return;
  auto guard = lockKit();
  voice_.speed = std::min(speed, kMaxSpeed);
}

float CkSound::getSpeed() const {
  auto guard = lockKit();
  return voice_.speed;
}

void CkSound::destroy() {
  if (audiokit::Kit* kit = audiokit::Kit::get()) {
    // The stream leaves the kit's update list before it is freed, so no later update services it;
    // without a kit, only the object is deleted.
    if (stream_) kit->removeStream(stream_.get());
    std::lock_guard<std::mutex> guard(kit->mixer().lock());
    kit->mixer().unlink(voice_);
  }
  delete this;
}

// One second of audio from 64 sound effects (PCM and ADPCM, some panned, some at other speeds) mixed
// by the audio kit through its null output, against the anchor: a plain loop summing 64 decoded
// buffers with their gains. Prints the ratio of the two and the mix time per second of audio.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audiokit/BankImage.h"
#include "audiokit/Ck.h"
#include "audiokit/CkBank.h"
#include "audiokit/CkSound.h"
#include "support/audio/SoundWriter.h"

namespace {

constexpr int kSounds = 64;
constexpr int kRate = 48000;
constexpr int kUpdates = 30;  // of 1600 frames: one second

struct Effect {
  std::string name;
  float pan;
  float speed;
};

std::vector<Effect> effects() {
  std::vector<Effect> list;
  for (int i = 0; i < kSounds; ++i) {
    const float pan = i % 4 == 1 ? -0.5f : i % 4 == 3 ? 0.75f : 0.0f;
    const float speed = i % 8 == 2 ? 1.5f : i % 8 == 6 ? 0.75f : 1.0f;
    list.push_back({"fx" + std::to_string(i), pan, speed});
  }
  return list;
}

// Two seconds of noise-like sound per effect, every other one ADPCM.
std::vector<std::uint8_t> bankBytes() {
  std::vector<audiosupport::Sound> sounds;
  for (int i = 0; i < kSounds; ++i) {
    audiosupport::Sound s;
    s.name = "fx" + std::to_string(i);
    s.format = i % 2 ? audiosupport::Format::Adpcm : audiosupport::Format::Pcm16;
    s.rate = kRate;
    std::uint32_t x = 12345u + std::uint32_t(i);
    for (int f = 0; f < 2 * kRate; ++f) {
      x = x * 1664525u + 1013904223u;
      s.samples.push_back(std::int16_t((x >> 20) - 2048));
    }
    sounds.push_back(s);
  }
  return audiosupport::writeBank(sounds).bytes;
}

std::string bankPath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "audio_mix64.ckb").string();
    audiosupport::saveFile(p, bankBytes());
    return p;
  }();
  return path;
}

void BM_KitMix64(benchmark::State& state) {
  CkConfig config;
  config.output = audiokit::OutputKind::Null;
  CkInit(&config);
  CkBank* bank = CkBank::newBank(bankPath().c_str(), kCkPathType_FileSystem, 0, 0);
  const std::vector<Effect> list = effects();
  std::vector<CkSound*> sounds;
  for (auto _ : state) {
    for (const Effect& e : list) {
      CkSound* s = CkSound::newBankSound(bank, e.name.c_str());
      s->setVolume(0.25f);
      s->setPan(e.pan);
      s->setSpeed(e.speed);
      s->play();
      sounds.push_back(s);
    }
    for (int u = 0; u < kUpdates; ++u) CkUpdate();
    for (CkSound* s : sounds) s->destroy();
    sounds.clear();
  }
  bank->destroy();
  CkShutdown();
}
BENCHMARK(BM_KitMix64)->Unit(benchmark::kMillisecond);

void BM_PlainSum64(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = bankBytes();
  auto image = audiokit::BankImage::read(bytes.data(), bytes.size(), "bench");
  const std::vector<Effect> list = effects();
  std::vector<float> out(2 * kRate);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (const Effect& e : list) {
      const float* b = image->find(e.name.c_str())->frames.data();
      const float left = 0.25f * std::min(1.0f, 1.0f - e.pan);
      const float right = 0.25f * std::min(1.0f, 1.0f + e.pan);
      for (int i = 0; i < kRate; ++i) {
        out[std::size_t(2 * i)] += b[i] * left;
        out[std::size_t(2 * i + 1)] += b[i] * right;
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainSum64)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ours = reporter.times.find("BM_KitMix64");
  auto anchor = reporter.times.find("BM_PlainSum64");
  if (ours != reporter.times.end() && anchor != reporter.times.end() && anchor->second > 0) {
    std::printf("ratio audio-mix64 %.2f\n", ours->second / anchor->second);
    // Times are in milliseconds: the share of one second of audio spent mixing it.
    std::printf("ratio audio-mix64-realtime %.4f\n", ours->second / 1000.0);
  }
  std::filesystem::remove(bankPath());
  benchmark::Shutdown();
  return 0;
}

/*
 * Reads a WAV file through libsndfile into channel-averaged floats, then finds where given tones
 * start sounding in it. readWav supplies the WavSound that toneOnsets scans in consecutive
 * fixed-size windows. For each non-silent window, toneOnsets calls toneLevel once per tone, which
 * runs a Hann-windowed Goertzel recurrence, and records a tone's rising edge across the threshold.
 * onsetNames only projects the result for comparisons.
 */
#include "support/audio/ToneTrack.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiosupport {

std::optional<WavSound> readWav(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // With a null handle, libsndfile reports the error of the most recent failed open, which is
    // this one.
    error = sf_strerror(nullptr);
    return std::nullopt;
  }
  // libsndfile reads interleaved data, so the buffer holds frames × channels floats.
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  // A partial read is reported as a failure rather than returning the frames that were read.
  if (read != info.frames) {
    error = "short read";
    return std::nullopt;
  }
  WavSound sound;
  sound.rate = info.samplerate;
  sound.channels = info.channels;
  // Each step covers one interleaved frame; for example, a stereo frame (0.5, -0.1) becomes 0.2.
  for (std::size_t at = 0; at < frames.size(); at += static_cast<std::size_t>(info.channels)) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += frames[at + static_cast<std::size_t>(c)];
    sound.mono.push_back(sum / static_cast<float>(info.channels));
  }
  return sound;
}

double toneLevel(const std::vector<float>& samples, int rate, std::size_t begin, std::size_t count, double hz) {
  // begin is checked before the subtraction so the unsigned difference cannot wrap, and count must
  // be at least 2 because the window divides by count - 1.
  if (count < 2 || begin > samples.size() || samples.size() - begin < count) return 0;
  // Goertzel coefficient 2·cos(2π·hz/rate); for example, 1000 Hz at 48000 gives about 1.983.
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
  double s1 = 0, s2 = 0, weights = 0;
  for (std::size_t n = 0; n < count; ++n) {
    // Hann weight: 0 at both ends of the range and 1 in its middle.
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(count - 1));
    const double s = w * samples[begin + n] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s;
    weights += w;
  }
  // Squared magnitude of the filter's output at `hz`; rounding can make it slightly negative,
  // which the max below clamps.
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  // Dividing by the summed weights undoes the window's loss, so a sine of amplitude A at `hz`
  // yields about A.
  return 2 * std::sqrt(std::max(power, 0.0)) / weights;
}

std::vector<ToneOnset> toneOnsets(const WavSound& sound, std::span<const SampleTone> tones, std::size_t window,
                                  double threshold) {
  std::vector<ToneOnset> onsets;
  std::vector<bool> sounding(tones.size(), false);
  // Only whole windows are examined: 1000 samples with window 256 give windows 0..2, and the last
  // 232 samples are ignored.
  for (std::size_t w = 0; (w + 1) * window <= sound.mono.size(); ++w) {
    const auto begin = sound.mono.begin() + static_cast<std::ptrdiff_t>(w * window);
    // A silent window leaves `sounding` untouched, so a tone heard on both sides of it yields no
    // second onset.
    if (std::all_of(begin, begin + static_cast<std::ptrdiff_t>(window), [](float v) { return v == 0; })) continue;
    for (std::size_t t = 0; t < tones.size(); ++t) {
      const bool now = toneLevel(sound.mono, sound.rate, w * window, window, tones[t].hz) >= threshold;
      if (now && !sounding[t]) onsets.push_back({tones[t].name, w});
      sounding[t] = now;
    }
  }
  return onsets;
}

std::vector<std::string> onsetNames(const std::vector<ToneOnset>& onsets) {
  std::vector<std::string> names;
  for (const ToneOnset& onset : onsets) names.push_back(onset.name);
  return names;
}

}  // namespace audiosupport

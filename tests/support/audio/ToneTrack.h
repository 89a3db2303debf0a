#pragma once

// Which tones sound when in a recorded mix: a WAV file read with libsndfile (an independent reader) and
// a windowed Goertzel filter per tone.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/audio/SampleTones.h"

namespace audiosupport {

// A WAV file's samples with the channels averaged, in -1..1.
struct WavSound {
  int rate = 0;
  int channels = 0;
  std::vector<float> mono;
};

// The file's sound, or nullopt with libsndfile's reason in `error`.
std::optional<WavSound> readWav(const std::string& path, std::string& error);

// The amplitude of a sine at `hz` within samples [begin, begin + count) (Hann window); 0 when the
// range is not wholly inside the samples.
double toneLevel(const std::vector<float>& samples, int rate, std::size_t begin, std::size_t count, double hz);

struct ToneOnset {
  std::string name;
  std::size_t window;  // index of the window of `window` samples in which the tone starts
};

// The tones' starts in order: a tone starts in a window where its level reaches `threshold` after a
// window below it (or at the first window). Tones starting in the same window come in `tones` order.
// A window of pure silence (a frame in which nothing was mixed) is skipped: a sound resumes after it.
std::vector<ToneOnset> toneOnsets(const WavSound& sound, std::span<const SampleTone> tones, std::size_t window,
                                  double threshold);

// The onsets' names in order, for readable expectations.
std::vector<std::string> onsetNames(const std::vector<ToneOnset>& onsets);

}  // namespace audiosupport

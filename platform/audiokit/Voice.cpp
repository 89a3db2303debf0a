#include "audiokit/Voice.h"

#include <algorithm>
#include <cmath>

#include "audiokit/FrameRing.h"

namespace audiokit {
namespace {

struct Gains {
  float left;
  float right;
};

// Pan as balance: the far side is turned down, the near side stays.
Gains gainsOf(const Voice& voice) {
  return {voice.volume * std::min(1.0f, 1.0f - voice.pan), voice.volume * std::min(1.0f, 1.0f + voice.pan)};
}

// `count` frames of a bank voice from `position` on, none of them at or past `end`; `after` is the
// frame that follows the last one of the region (the loop start, or the last frame held). The position
// steps in 32.32 fixed point from its whole part; the step is rounded down, so no frame passes `end`.
template <int Channels>
double mixRun(const float* frames, std::int64_t end, const float* after, double position, double step, int count,
              Gains g, float* out) {
  constexpr double kOne = 4294967296.0;
  const std::int64_t base = std::int64_t(position);
  std::uint64_t fixed = std::uint64_t((position - double(base)) * kOne);
  const std::uint64_t delta = std::uint64_t(step * kOne);
  for (int k = 0; k < count; ++k) {
    const std::int64_t i = base + std::int64_t(fixed >> 32);
    const float* a = frames + i * Channels;
    const float* b = i + 1 < end ? a + Channels : after;
    const float f = float(std::uint32_t(fixed)) * float(1.0 / kOne);
    const float left = a[0] + (b[0] - a[0]) * f;
    const float right = a[Channels - 1] + (b[Channels - 1] - a[Channels - 1]) * f;
    out[2 * k] += left * g.left;
    out[2 * k + 1] += right * g.right;
    fixed += delta;
  }
  return double(base) + double(fixed) / kOne;
}

// The common case of a sound at the output rate and its own speed: whole frames, no interpolation.
template <int Channels>
void mixExactRun(const float* frames, int count, Gains g, float* out) {
  for (int k = 0; k < count; ++k) {
    out[2 * k] += frames[k * Channels] * g.left;
    out[2 * k + 1] += frames[k * Channels + Channels - 1] * g.right;
  }
}

template <int Channels>
double mixBankRun(const Voice& v, std::int64_t end, const float* after, double step, int count, Gains g, float* out) {
  if (step == 1.0 && v.position == std::floor(v.position)) {
    mixExactRun<Channels>(v.frames + std::int64_t(v.position) * Channels, count, g, out);
    return v.position + double(count);
  }
  return mixRun<Channels>(v.frames, end, after, v.position, step, count, g, out);
}

void mixBank(Voice& v, float* out, int frames, double step, Gains g) {
  int done = 0;
  while (done < frames) {
    const bool looping = v.loop.valid && v.loopsLeft != 0;
    const std::int64_t end = looping ? v.loop.end : v.frameCount;
    if (v.position >= double(end)) {
      if (!looping) {
        v.playing = false;
        return;
      }
      v.position -= double(v.loop.end - v.loop.start);
      if (v.loopsLeft > 0) --v.loopsLeft;
      continue;
    }
    const double left = std::ceil((double(end) - v.position) / step);
    int count = int(std::min<double>(frames - done, std::max(1.0, left)));
    // Rounding in the division must not let the last frame of the run reach `end`.
    while (count > 1 && v.position + double(count - 1) * step >= double(end)) --count;
    const float* after = v.frames + (looping ? v.loop.start : end - 1) * v.channels;
    float* at = out + 2 * done;
    v.position = v.channels == 1 ? mixBankRun<1>(v, end, after, step, count, g, at)
                                 : mixBankRun<2>(v, end, after, step, count, g, at);
    done += count;
    if (!looping && v.position >= double(end)) {
      v.playing = false;
      return;
    }
  }
}

void mixStream(Voice& v, float* out, int frames, double step, Gains g) {
  FrameRing& ring = *v.ring;
  const int last = v.channels - 1;
  for (int k = 0; k < frames; ++k) {
    if (ring.size() == 0) {
      if (ring.finished) {
        v.playing = false;
      } else if (!ring.atLoopEnd) {
        v.starved = true;
      }
      return;
    }
    const float* a = ring.frame(0);
    const float* b = ring.size() > 1 ? ring.frame(1) : a;
    const float f = float(v.position);
    out[2 * k] += (a[0] + (b[0] - a[0]) * f) * g.left;
    out[2 * k + 1] += (a[last] + (b[last] - a[last]) * f) * g.right;
    v.position += step;
    const double whole = std::floor(v.position);
    v.position -= whole;
    ring.pop(int(whole));
    // The last frame played ends the sound in this update, as a bank sound's does.
    if (ring.size() == 0 && ring.finished) {
      v.playing = false;
      return;
    }
  }
}

}  // namespace

void mixVoice(Voice& voice, float* out, int frames) {
  if (!voice.playing || voice.paused) return;
  const double step = voice.rateRatio * double(voice.speed);
  const Gains g = gainsOf(voice);
  if (voice.ring) {
    mixStream(voice, out, frames, step, g);
  } else {
    mixBank(voice, out, frames, step, g);
  }
}

}  // namespace audiokit

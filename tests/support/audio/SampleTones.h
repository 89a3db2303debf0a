#pragma once

// The sample sound bank's sounds: each a decaying sine of its own frequency, so that a captured mix
// tells which of them sounded when.

#include <array>

#include "support/audio/SoundWriter.h"

namespace audiosupport {

struct SampleTone {
  const char* name;
  double hz;
  double seconds;
  Format format;
};

// At least 150 Hz (five bins of a 1/30 s window at 48 kHz) from each other and from the music's notes,
// so that one frame's window tells them apart.
inline constexpr std::array<SampleTone, 10> kSampleTones = {{
    {"Button_Out", 540, 0.08, Format::Pcm16},
    {"Return_Page", 690, 0.15, Format::Adpcm},
    {"Button_Touch", 840, 0.08, Format::Pcm16},
    {"Window_Close", 990, 0.15, Format::Adpcm},
    {"System_Select", 1140, 0.15, Format::Adpcm},
    {"Button_Decision", 1290, 0.15, Format::Adpcm},
    {"MoveWipe", 1440, 0.4, Format::Adpcm},
    {"MoveWipe2", 1590, 0.4, Format::Adpcm},
    {"Curtain", 1740, 0.5, Format::Adpcm},
    {"Touch", 1890, 0.06, Format::Pcm16},
}};

// The music's two notes, one second each.
inline constexpr double kMusicNotes[2] = {262, 392};

}  // namespace audiosupport

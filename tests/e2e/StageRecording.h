#pragma once

// The recorded way from the start to the stage: a swipe in frame 7 brings Logo's wipe in, which ends
// Logo in 14; Title boots in 15; its start button is let go on in frame 26, so Title switches there and
// the stage boots in 27 and updates from 28.
namespace e2e {

inline constexpr const char* kToStage =
    "6 down 3 300 900\n"
    "7 move 3 300 700\n"
    "8 up 3 300 700\n"
    "25 down 5 360 980\n"
    "26 up 5 360 980\n";
inline constexpr int kStageBoot = 27;

}  // namespace e2e

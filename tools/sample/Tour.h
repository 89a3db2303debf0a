#pragma once

// The recorded tour of the sample set, written as "tour.txt" beside it: Logo swiped away, Title's start
// button, then on the stage the list flung, the pages flung, the walk button, text typed into the field
// and Return, and the scroll view dragged; it quits after the last screenshot. Its "# screenshot <frame>
// <name>" lines name the frames worth a picture. Touches are in the pixels of a 720x1280 frame. The
// end-to-end checks replay the written file and compute what they expect from the frames below.

#include <string>

#include "WidgetGeometry.h"

namespace sample::tour {

// The way from the start to the stage: a swipe in frame 7 brings Logo's wipe in, which ends Logo in 14;
// Title boots in 15; its start button is let go on in frame 26, so Title switches there and the stage
// boots in 27 and updates from 28.
inline constexpr const char* kToStage =
    "6 down 3 300 900\n"
    "7 move 3 300 700\n"
    "8 up 3 300 700\n"
    "25 down 5 360 980\n"
    "26 up 5 360 980\n";
inline constexpr int kStageBoot = 27;

// The list fling: a press, three moves of kFlingStep up, one a frame, and the release in place.
inline constexpr int kListPress = 40;
inline constexpr int kFlingMoves = 3;
inline constexpr float kFlingStep = 20;
inline constexpr int kListRelease = kListPress + kFlingMoves + 1;
inline constexpr float kListPressY = widgetmap::kList.y - 70;
// The page fling: three moves of kPageStep to the left, less than half a page in all.
inline constexpr int kPagePress = 50;
inline constexpr float kPageStep = 25;
inline constexpr float kPagePressX = widgetmap::kPages.x + 70;
// The walk button tapped.
inline constexpr int kWalkPress = 60;
// The text field tapped, then kTypedText and Return.
inline constexpr int kFieldTap = 66;
inline constexpr int kTyped = 70;
inline constexpr const char* kTypedText = "abc";
inline constexpr int kReturn = 72;
// The scroll view dragged kScrollDrag up in steps, then held still half a second and more before the
// release, so that no inertia follows.
inline constexpr int kScrollPress = 76;
inline constexpr int kScrollSteps = 5;
inline constexpr float kScrollDrag = 100;
inline constexpr int kScrollRelease = 97;
inline constexpr float kScrollPressY = widgetmap::bottom(widgetmap::kScroll) + 40;

// The frames shown, in order; the last is the stage after everything above.
struct Screenshot {
  int frame;
  const char* name;
};
inline constexpr Screenshot kScreenshots[] = {
    {6, "logo"}, {22, "title"}, {30, "stage"}, {kTyped + 1, "stage-typed"}, {130, "stage-walked"}};
inline constexpr int kQuit = 131;

// The text of "tour.txt".
std::string text();

// An input line: a touch at a point in layout points from the bottom left, written in the frame's pixels
// from the top left.
inline std::string touch(int frame, const char* kind, int id, float x, float y) {
  return std::to_string(frame) + " " + kind + " " + std::to_string(id) + " " + std::to_string(int(x)) + " " +
         std::to_string(int(1280 - y)) + "\n";
}

// A touch pressed in `frame` and let go in the next, in place.
inline std::string tap(int frame, int id, float x, float y) {
  return touch(frame, "down", id, x, y) + touch(frame + 1, "up", id, x, y);
}

}  // namespace sample::tour

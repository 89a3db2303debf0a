/*
 * Builds the text of tour.txt: header lines, one "# screenshot" line per kScreenshots entry, then
 * each gesture's input lines in frame order, converted by touch() from layout points to frame
 * pixels, ending with the quit line.
 */
#include "Tour.h"

namespace sample::tour {

using namespace widgetmap;

std::string text() {
  std::string r =
      "# The sample's tour: Logo, Title, the stage's widgets. Replay it with\n"
      "#   tala-game --headless --input tour.txt --screenshot-at <frame>:<file>\n";
  for (const Screenshot& shot : kScreenshots)
    r += "# screenshot " + std::to_string(shot.frame) + " " + shot.name + "\n";
  r += "# Swipe Logo away, press Start\n";
  r += kToStage;
  r += "# Fling the list\n";
  r += touch(kListPress, "down", 1, kList.x, kListPressY);
  for (int i = 1; i <= kFlingMoves; ++i)
    r += touch(kListPress + i, "move", 1, kList.x, kListPressY + kFlingStep * i);
  // The release stays at the last move's point: press y 880, three 20-point moves, so it comes up
  // at y 940 (pixel 340) in frame 44.
  r += touch(kListRelease, "up", 1, kList.x, kListPressY + kFlingStep * kFlingMoves);
  r += "# Fling the pages\n";
  r += touch(kPagePress, "down", 2, kPagePressX, kPages.y);
  for (int i = 1; i <= 3; ++i) r += touch(kPagePress + i, "move", 2, kPagePressX - kPageStep * i, kPages.y);
  // Release in frame 54 at x 365, 75 points left of the press at 440.
  r += touch(kPagePress + 4, "up", 2, kPagePressX - kPageStep * 3, kPages.y);
  r += "# Walk\n";
  r += tap(kWalkPress, 7, stagemap::kWalkButton.x, stagemap::kWalkButton.y);
  r += "# Type into the text field\n";
  r += tap(kFieldTap, 8, kInput.x, kInput.y);
  r += std::to_string(kTyped) + " text " + kTypedText + "\n" + std::to_string(kReturn) + " key return\n";
  r += "# Drag the scroll view\n";
  r += touch(kScrollPress, "down", 9, kScroll.x - 40, kScrollPressY);
  // 100 points over 5 moves is 20 per frame (frames 77 to 81), leaving frames 82 to 96 still
  // before the release.
  const float step = kScrollDrag / kScrollSteps;
  for (int i = 1; i <= kScrollSteps; ++i)
    r += touch(kScrollPress + i, "move", 9, kScroll.x - 40, kScrollPressY + step * float(i));
  r += touch(kScrollRelease, "up", 9, kScroll.x - 40, kScrollPressY + kScrollDrag);
  // Frame 131 is one after the last screenshot at 130.
  r += std::to_string(kQuit) + " quit\n";
  return r;
}

}  // namespace sample::tour

/*
 * Builds the layouts that the system's services load and writes each one under a root folder as a
 * .csb file. colourPanel makes a sized solid panel. The local helper animated places one panel in
 * a fresh layout, adds a Position or Alpha timeline only when keys were given, and attaches the
 * named animation ranges. save joins the root and the relative path, makes the parent folders and
 * passes the layout to saveLayout. writeServiceLayouts builds seven layouts, then saves them in a
 * fixed order.
 */
#include "support/csb/ServiceLayouts.h"

#include <filesystem>

#include "support/csb/LayoutWriter.h"

namespace csbsupport {

Node colourPanel(const std::string& name, Rgba colour, float width, float height) {
  PanelOptions options;
  options.colorType = 1;
  options.bgColor = colour;
  Node n = panel(name, options);
  n.sized(width, height);
  return n;
}

namespace {

// One panel (action tag 1) animated by the given position and alpha keys.
Layout animated(Node panel, std::vector<Frame> positions, std::vector<Frame> alphas, std::vector<Animation> animations,
                int duration) {
  Layout layout;
  // The second argument, 1, is the same number each timeline below carries as its second field.
  panel.tagged(0, 1);
  layout.root->add(std::move(panel));
  layout.action->duration = duration;
  // An empty key list adds no timeline, so the alpha-only layouts have no Position track at all.
  if (!positions.empty()) layout.action->timelines.push_back({"Position", 1, std::move(positions)});
  if (!alphas.empty()) layout.action->timelines.push_back({"Alpha", 1, std::move(alphas)});
  layout.animations = std::move(animations);
  return layout;
}

bool save(const std::string& root, const std::string& file, const Layout& layout) {
  const std::filesystem::path path = std::filesystem::path(root) / file;
  std::error_code ec;
  // Errors land in ec and are ignored here; a folder that cannot be made shows up as saveLayout
  // returning false.
  std::filesystem::create_directories(path.parent_path(), ec);
  return saveLayout(layout, path.string());
}

// Position key: at frame index the panel sits at (x, y).
Frame at(int index, float x, float y) { return Frame(index, PointKey{{x, y}}); }
// Alpha key: at frame index the opacity is value, in the range 0 to 255.
Frame alpha(int index, int value) { return Frame(index, IntKey{value}); }

}  // namespace

bool writeServiceLayouts(const std::string& root) {
  const Rgba white{255, 255, 255, 255};
  const Rgba black{0, 0, 0, 255};
  // The logo fades in over the "Wait" loop.
  const Layout logo = animated(colourPanel("Logo", {240, 200, 40, 255}, 320, 160).at(200, 560), {},
                               {alpha(0, 0), alpha(20, 255), alpha(30, 255)}, {{"Wait", 0, 30}}, 30);
  // A ripple: hidden while waiting, fading out while it plays.
  const Layout ripple = animated(colourPanel("Ripple", white, 60, 60).anchored(0.5f, 0.5f), {},
                                 {alpha(0, 0), alpha(1, 200), alpha(10, 0)}, {{"Wait", 0, 0}, {"Touch", 1, 10}}, 10);
  // Alpha 0 at frame 0 keeps the mark hidden during "Wait" (frames 0 to 0). It jumps to 255 at
  // frame 1, then fades to 0 by frame 30 while "SaveEnd" plays.
  const Layout saving = animated(colourPanel("Mark", white, 40, 40).at(660, 20), {},
                                 {alpha(0, 0), alpha(1, 255), alpha(30, 0)}, {{"Wait", 0, 0}, {"SaveEnd", 1, 30}}, 30);
  // Wipes cover the screen at the end of "WipeIn" and uncover it during "WipeOut".
  const std::vector<Animation> wipeAnimations = {{"Wait", 0, 0}, {"WipeIn", 1, 15}, {"WipeOut", 16, 30}};
  // With a width of 720, x = 720 is just off the right edge. Keys at frames 0 and 1 hold it there
  // through "Wait" and the start of "WipeIn". It reaches 0 (covering) at frame 15, holds at frame
  // 16, and leaves to -720 by frame 30.
  const Layout move = animated(colourPanel("Wipe", black, 720, 1280),
                               {at(0, 720, 0), at(1, 720, 0), at(15, 0, 0), at(16, 0, 0), at(30, -720, 0)}, {},
                               wipeAnimations, 30);
  // Same timing as the move wipe, but along y: from 1280 (off-screen by the panel's height) to 0,
  // then back to 1280.
  const Layout curtain = animated(colourPanel("Wipe", {60, 0, 20, 255}, 720, 1280),
                                  {at(0, 0, 1280), at(1, 0, 1280), at(15, 0, 0), at(16, 0, 0), at(30, 0, 1280)}, {},
                                  wipeAnimations, 30);
  // Opacity stays 0 through frame 1, reaches 255 at frame 15, holds at frame 16 and falls to 0 by
  // frame 30.
  const Layout fade = animated(colourPanel("Wipe", black, 720, 1280), {},
                               {alpha(0, 0), alpha(1, 0), alpha(15, 255), alpha(16, 255), alpha(30, 0)},
                               wipeAnimations, 30);
  // No action, timelines or animations: only a 200x60 white panel under the root.
  Layout share;
  share.root->add(colourPanel("Logo", white, 200, 60));
  // && stops at the first failed save, so the files after it are not written.
  return save(root, "CS/UI/CorporateLogo/CorporateLogo.csb", logo) &&
         save(root, "CS/Effect/StageEffect/TouchEffect.csb", ripple) &&
         save(root, "CS/UI/SavingMark/SavingMark.csb", saving) &&
         save(root, "CS/UI/ScreenWipe/MoveWipe.csb", move) && save(root, "CS/UI/ScreenWipe/CurtainWipe.csb", curtain) &&
         save(root, "CS/UI/ScreenWipe/BlackFadeWipe.csb", fade) &&
         save(root, "CS/UI/ShareWindow/ScreenshotLogo.csb", share);
}

}  // namespace csbsupport

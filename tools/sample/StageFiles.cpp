// The stage's files: its layout, the placement layout that says where the actors start, and the body
// property list with the prop's outline.
#include <filesystem>
#include <fstream>

#include "SampleLayouts.h"
#include "SampleStage.h"
#include "StageGeometry.h"
#include "StagePanel.h"
#include "StageWidgets.h"
#include "support/csb/LayoutWriter.h"
#include "support/csb/ServiceLayouts.h"
#include "support/physics/BodyPlist.h"

namespace sample {

namespace {

using namespace csbsupport;
using namespace stagemap;

bool writeStageScreen(const std::string& res) {
  Layout layout;
  Node& root = *layout.root;
  root.add(colourBox("Background", {360, 640, 720, 1280}, kBackgroundColour));
  root.add(colourBox("Floor", kFloor, kFloorColour));
  // The nodes that follow the bodies, at their starting places.
  root.add(colourBox("Pedestal", kPedestal, kPedestalColour));
  root.add(colourBox("Box", kSensorBox, kSensorBoxColour));
  root.add(colourBox("Prop", kProp, kPropColour));
  root.add(colourBox("ClientNpc", kClient, kNpcColour));
  root.add(colourBox("ExtraNpc", kExtra, kNpcColour));
  root.add(colourBox("Hero", kHeroStart, kHeroColour));
  // The lamp: its dark base, and the light shown while the box rests on the pedestal.
  root.add(colourBox("LampBase", kLamp, kLampOffColour));
  Node light = colourBox("Lamp", kLamp, kLampOnColour);
  light.visible = false;
  root.add(std::move(light));
  // The quit button, top right, over its mark.
  root.add(colourPanel("QuitMark", {200, 200, 200, 255}, 120, 80).at(580, 1180));
  root.add(button("Quit", titledButton("Quit", 36, {30, 30, 30, 255})).sized(120, 80).at(640, 1220));
  addStageWidgetNodes(root);
  return saveLayoutFile(res, "CS/Scene/Stage.csb", layout);
}

// Sprites named by actor kind (stage group 3) at the places of the actors.
bool writePlacement(const std::string& res) {
  Layout layout;
  Node& root = *layout.root;
  const auto place = [&](const std::string& name, const Box& box) { root.add(sprite(name).at(box.x, box.y)); };
  place("PlayerStart_0", kHeroStart);
  place("Client_0", kClient);
  place("Extra00_0", kExtra);
  place("Pedestal00_0", kPedestal);
  place("Prop00_0", kSensorBox);
  place("Prop01_0", kProp);
  return saveLayoutFile(res, "CS/Stage/Placement.csb", layout);
}

// "Prop": a square of the prop's size around the body's centre, density 2.
bool writeBodies(const std::string& res) {
  using namespace plistsupport;
  const float h = kProp.width / 2;
  const std::string text = plistXml({bodyXml("Prop", {polygonFixture(2.0f, {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}})})});
  const std::filesystem::path path = std::filesystem::path(res) / "physics" / "Stage.plist";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

bool writeStageLayout(const std::string& res) {
  return writeStageScreen(res) && writePlacement(res) && writeBodies(res);
}

}  // namespace sample

#include "SampleLayouts.h"

#include <filesystem>

#include "support/csb/LayoutWriter.h"
#include "support/csb/ServiceLayouts.h"

namespace sample {

namespace {

using namespace csbsupport;

bool save(const std::string& res, const std::string& file, const Layout& layout) {
  const std::filesystem::path path = std::filesystem::path(res) / file;
  std::filesystem::create_directories(path.parent_path());
  return saveLayout(layout, path.string());
}

}  // namespace

bool writeLayouts(const std::string& res) {
  Layout logo;
  logo.root->add(colourPanel("Background", {20, 30, 90, 255}, 720, 1280));
  logo.root->add(colourPanel("Marker", {250, 220, 60, 255}, 40, 40).anchored(0.5f, 0.5f).at(360, 640));
  Layout title;
  title.root->add(colourPanel("Background", {30, 110, 60, 255}, 720, 1280));
  title.root->add(colourPanel("Mark", {220, 40, 40, 255}, 100, 100).at(310, 900));
  return save(res, "CS/Scene/Logo.csb", logo) && save(res, "CS/Scene/Title.csb", title);
}

}  // namespace sample

/*
 * Builds the sample's layouts from colour panels and a titled button, and saves each one under the
 * output root. titledButton sets a button's text, size and colour in the shared font, and
 * saveLayoutFile makes the file's folders first. writeLayouts saves the logo, the title and its
 * French variant, then the stage layout, stopping at the first that fails.
 */
#include "SampleLayouts.h"

#include <filesystem>

#include "SampleStage.h"
#include "support/csb/LayoutWriter.h"
#include "support/csb/ServiceLayouts.h"

namespace sample {

using namespace csbsupport;

ButtonOptions titledButton(const std::string& title, int fontSize, Rgba colour) {
  ButtonOptions options;
  options.text = title;
  options.fontResource = Resource(kFont);
  options.fontName = kFont;
  options.fontSize = fontSize;
  options.textColor = colour;
  return options;
}

bool saveLayoutFile(const std::string& res, const std::string& file, const Layout& layout) {
  const std::filesystem::path path = std::filesystem::path(res) / file;
  // This overload throws filesystem_error, rather than returning false, when the folders cannot be
  // made.
  std::filesystem::create_directories(path.parent_path());
  return saveLayout(layout, path.string());
}

bool writeLayouts(const std::string& res) {
  Layout logo;
  logo.root->add(colourPanel("Background", {20, 30, 90, 255}, 720, 1280));
  logo.root->add(colourPanel("Marker", {250, 220, 60, 255}, 40, 40).anchored(0.5f, 0.5f).at(360, 640));
  // Title, and its French variant with a blue mark.
  const auto title = [](Rgba mark) {
    Layout layout;
    layout.root->add(colourPanel("Background", {30, 110, 60, 255}, 720, 1280));
    layout.root->add(colourPanel("Mark", mark, 100, 100).at(310, 900));
    // The start button over its mark.
    layout.root->add(colourPanel("StartMark", {240, 240, 240, 255}, 300, 120).at(210, 240));
    layout.root->add(button("Start", titledButton("Start", 56, {30, 30, 30, 255})).sized(300, 120).at(360, 300));
    return layout;
  };
  return saveLayoutFile(res, "CS/Scene/Logo.csb", logo) &&
         saveLayoutFile(res, "CS/Scene/Title.csb", title({220, 40, 40, 255})) &&
         saveLayoutFile(res, "CS/Scene/FR_Title.csb", title({40, 80, 220, 255})) && writeStageLayout(res);
}

}  // namespace sample

#pragma once

#include <string>

#include "support/csb/Layout.h"

namespace csbsupport {

// A panel of one solid colour and the given size.
Node colourPanel(const std::string& name, Rgba colour, float width, float height);

// The layouts the system's own services load, with the animations they play, written under `root`:
// "CS/UI/CorporateLogo/CorporateLogo.csb" ("Wait"), "CS/Effect/StageEffect/TouchEffect.csb" ("Wait" of
// one frame, "Touch"), "CS/UI/SavingMark/SavingMark.csb" ("Wait", "SaveEnd"), the three wipes of
// "CS/UI/ScreenWipe" ("Wait", "WipeIn", "WipeOut") and "CS/UI/ShareWindow/ScreenshotLogo.csb".
// False when a file cannot be written.
bool writeServiceLayouts(const std::string& root);

}  // namespace csbsupport

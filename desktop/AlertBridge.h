#pragma once

#include <vector>

#include "alert/Alert.h"

namespace desktop {

// Shows the program's one-button alerts in a window: an alert asked for during a frame waits, and
// showPending opens it as a message box between frames, so that no frame blocks half-way.
class AlertBridge {
public:
  // Takes over the alerts until destroyed.
  AlertBridge();
  ~AlertBridge();
  AlertBridge(const AlertBridge&) = delete;
  AlertBridge& operator=(const AlertBridge&) = delete;

  // Shows each waiting alert in turn; each one blocks until the player presses OK.
  void showPending();

private:
  std::vector<alert::Alert> pending_;
};

}  // namespace desktop

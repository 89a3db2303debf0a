#pragma once

#include <functional>
#include <string>
#include <vector>

namespace alert {

// A one-button ("OK") alert.
struct Alert {
  std::string title;
  std::string message;
};

// Hands the alert to the presenter and returns at once.
void show(const char* title, const char* message);

// Who shows alerts: the desktop installs one that opens a message box between frames. The default
// presenter records each alert and prints it on stdout; a null presenter restores it.
using Presenter = std::function<void(const Alert&)>;
void setPresenter(Presenter presenter);

// What the default presenter recorded, oldest first.
const std::vector<Alert>& recorded();
void clearRecorded();

}  // namespace alert

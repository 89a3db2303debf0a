#pragma once

namespace sbw {

// A one-button ("OK") alert over the game; returns at once. Texts are UTF-8.
void showAlert(const char* title, const char* message);

}  // namespace sbw

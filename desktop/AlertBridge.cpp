/*
 * Queues each alert the presenter receives and shows the queue as blocking SDL message boxes only
 * when showPending is called.
 */
#include "AlertBridge.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {

AlertBridge::AlertBridge() {
  alert::setPresenter([this](const alert::Alert& a) { pending_.push_back(a); });
}

AlertBridge::~AlertBridge() {
  // Unregisters before pending_ goes away, since the presenter lambda captures this.
  alert::setPresenter(nullptr);
}

void AlertBridge::showPending() {
  std::vector<alert::Alert> alerts;
  alerts.swap(pending_);
  for (const alert::Alert& a : alerts) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, a.title.c_str(), a.message.c_str(), nullptr) != 0)
      std::fprintf(stderr, "alert not shown (%s): %s: %s\n", SDL_GetError(), a.title.c_str(), a.message.c_str());
  }
}

}  // namespace desktop

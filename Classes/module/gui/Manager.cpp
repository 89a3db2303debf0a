#include "module/gui/Manager.h"

#include "module/gui/SimpleButton.h"

namespace module::gui {

Manager::Manager() { instance_ = this; }

Manager::~Manager() { instance_ = nullptr; }

void Manager::addButton(SimpleButton* button) { buttons_.push(button); }

void Manager::removeButton(SimpleButton* button) { buttons_.removeAt(buttons_.indexOf(button)); }

void Manager::playSe(const char*, bool) {}

bool Manager::onBackKey() {
  bool accepted = false;
  for (SimpleButton* button : buttons_) accepted = button->onBackKey() || accepted;
  return accepted;
}

}  // namespace module::gui

/*
 * Implements the button registry. The constructor builds the sound handle and publishes itself as
 * the instance, and the destructor releases the handle and clears the instance. Buttons are held
 * as raw pointers.
 */
#include "module/gui/Manager.h"

#include "module/gui/SimpleButton.h"
#include "snd/SeHandle.h"

namespace module::gui {

Manager::Manager() : se_(std::make_unique<snd::SeHandle>()) { instance_ = this; }

Manager::~Manager() {
  se_.reset();
  instance_ = nullptr;
}

void Manager::addButton(SimpleButton* button) { buttons_.push(button); }

void Manager::removeButton(SimpleButton* button) { buttons_.removeAt(buttons_.indexOf(button)); }

void Manager::playSe(const char* name, bool loop) { se_->play(name, loop); }

bool Manager::onBackKey() {
  bool accepted = false;
  // The button is called before the `||`, so every button receives the back key even after an
  // earlier one has accepted it.
  for (SimpleButton* button : buttons_) accepted = button->onBackKey() || accepted;
  return accepted;
}

}  // namespace module::gui

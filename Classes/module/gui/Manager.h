#pragma once

#include <cstdint>
#include <memory>

#include "zem/util/FixedArray.h"
#include "zem/util/NonCopyable.h"

namespace snd {
class SeHandle;
}

namespace module::gui {

class SimpleButton;

// The registry of the script-driven buttons: each joins when built and leaves when destroyed. It hands
// the back key to every registered button and plays the buttons' sounds. It does not own the buttons.
class Manager : private zem::util::NonCopyable {
public:
  static constexpr int kCapacity = 48;

  Manager();
  ~Manager();

  // The live registry, or null.
  static Manager* getInstance() { return instance_; }

  // Nothing when 48 are registered.
  void addButton(SimpleButton* button);
  // The first slot holding the button; later buttons move down in order. Nothing when absent.
  void removeButton(SimpleButton* button);
  int count() const { return buttons_.count(); }
  SimpleButton* button(int index) const { return buttons_.at(index); }

  // Through the registry's one sound-effect handle.
  void playSe(const char* name, bool loop);
  // Every registered button is asked, in slot order, also after one has accepted; true when any did.
  bool onBackKey();

private:
  inline static Manager* instance_ = nullptr;

  zem::util::FixedArray<SimpleButton*, kCapacity> buttons_;
  std::unique_ptr<snd::SeHandle> se_;  // built first and destroyed first
};

}  // namespace module::gui

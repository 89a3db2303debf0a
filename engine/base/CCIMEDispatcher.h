#pragma once

#include <cstddef>

#include "base/CCEventKeyboard.h"

namespace cocos2d {

class IMEDelegate;

/** Routes the input method's text to the one attached delegate. The platform view feeds it (typed text,
    Backspace, Return as "\n", Escape); tests and input recordings may feed it the same way. */
class IMEDispatcher {
 public:
  static IMEDispatcher* sharedDispatcher();

  void dispatchInsertText(const char* text, std::size_t length);
  void dispatchDeleteBackward();
  void dispatchControlKey(EventKeyboard::KeyCode keyCode);
  bool isAnyDelegateAttachedWithIME() const { return _delegateWithIme != nullptr; }
  IMEDelegate* getAttachedDelegate() const { return _delegateWithIme; }

 private:
  friend class IMEDelegate;

  IMEDispatcher() = default;

  /** A new delegate replaces the attached one when both agree; attaching the attached one changes nothing. */
  bool attachDelegateWithIME(IMEDelegate* delegate);
  bool detachDelegateWithIME(IMEDelegate* delegate);
  /** Forgets a delegate that goes away, without calling it. */
  void removeDelegate(IMEDelegate* delegate);

  IMEDelegate* _delegateWithIme = nullptr;
};

}  // namespace cocos2d

/*
 * Implements the IME delegate entry points through one function-local static dispatcher. The
 * dispatcher keeps at most one attached delegate and forwards typed text, Backspace and control
 * keys to it. Attaching or detaching needs consent through the can... hooks, and dispatch calls
 * are dropped while nothing is attached.
 */
#include "base/CCIMEDispatcher.h"

#include "base/CCIMEDelegate.h"

namespace cocos2d {

// A destroyed delegate is only forgotten; its didDetachWithIME is not called, since the object is
// already being torn down.
IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  static IMEDispatcher instance;
  return &instance;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
  if (!delegate) return false;
  if (_delegateWithIme == delegate) return true;
  if (_delegateWithIme) {
    // Both consents are checked before anything changes, so a refusal leaves the current delegate
    // attached.
    if (!_delegateWithIme->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
    IMEDelegate* old = _delegateWithIme;
    // The slot is cleared before didDetachWithIME runs, so during that callback the old delegate
    // is already seen as detached.
    _delegateWithIme = nullptr;
    old->didDetachWithIME();
  } else if (!delegate->canAttachWithIME()) {
    return false;
  }
  _delegateWithIme = delegate;
  delegate->didAttachWithIME();
  return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
  if (!delegate || _delegateWithIme != delegate || !delegate->canDetachWithIME()) return false;
  _delegateWithIme = nullptr;
  delegate->didDetachWithIME();
  return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
  if (_delegateWithIme == delegate) _delegateWithIme = nullptr;
}

void IMEDispatcher::dispatchInsertText(const char* text, std::size_t length) {
  // Null text or a length of 0 is dropped without calling the delegate.
  if (_delegateWithIme && text && length > 0) _delegateWithIme->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
  if (_delegateWithIme) _delegateWithIme->deleteBackward();
}

void IMEDispatcher::dispatchControlKey(EventKeyboard::KeyCode keyCode) {
  if (_delegateWithIme) _delegateWithIme->controlKey(keyCode);
}

}  // namespace cocos2d

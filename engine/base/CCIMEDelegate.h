#pragma once

#include <cstddef>
#include <string>

#include "base/CCEventKeyboard.h"

namespace cocos2d {

/** Something that takes text from the input method (the keyboard) while attached to it. At most one
    delegate is attached at a time (see IMEDispatcher); a delegate that goes away detaches silently. */
class IMEDelegate {
 public:
  virtual ~IMEDelegate();

  /** Asks to receive the keyboard's text; true when attached afterwards. */
  virtual bool attachWithIME();
  /** Gives the keyboard up; true when it was attached. */
  virtual bool detachWithIME();

 protected:
  friend class IMEDispatcher;

  IMEDelegate() = default;

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* /*text*/, std::size_t /*length*/) {}
  virtual void deleteBackward() {}
  /** Keys that edit rather than type (Escape). */
  virtual void controlKey(EventKeyboard::KeyCode /*keyCode*/) {}
};

}  // namespace cocos2d

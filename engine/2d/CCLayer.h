#pragma once

#include <vector>

#include "2d/CCNode.h"
#include "base/CCEventKeyboard.h"

namespace cocos2d {

class Event;
class Touch;

// A window-sized node, anchored at its centre and positioned by its corner.
class Layer : public Node {
 public:
  static Layer* create();
  // Content size = the director's window size.
  bool init() override;

  // Handlers for listeners a subclass installs itself; the defaults do nothing (onTouchBegan claims).
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
  virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
  virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

 protected:
  Layer();
};

}  // namespace cocos2d

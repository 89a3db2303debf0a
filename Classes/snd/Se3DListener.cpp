/*
 * Passes the listener position to the manager's controller and clears it there on destruction;
 * without a manager, both do nothing.
 */
#include "snd/Se3DListener.h"

#include "snd/Manager.h"

namespace snd {

Se3DListener::~Se3DListener() {
  if (Manager* manager = getSingleton()) manager->se3d().clearListener();
}

void Se3DListener::setPosition(const cocos2d::Vec2& p) {
  if (Manager* manager = getSingleton()) manager->se3d().setListener(p);
}

}  // namespace snd

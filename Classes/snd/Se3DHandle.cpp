/*
 * Puts each positional handle in the manager's controller when it is built and takes it out when
 * it is destroyed, if a manager exists at that time.
 */
#include "snd/Se3DHandle.h"

#include "snd/Manager.h"

namespace snd {

Se3DHandle::Se3DHandle() {
  if (Manager* manager = getSingleton()) manager->se3d().add(this);
}

Se3DHandle::~Se3DHandle() {
  if (Manager* manager = getSingleton()) manager->se3d().remove(this);
}

}  // namespace snd

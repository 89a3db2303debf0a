/*
 * Boots a VM's native interface: registerAll runs every namespace's registration in a fixed order,
 * and fillExternTable leaves the extern table as it was given.
 */
#include "bind/Hub.h"

#include "bind/b2dw/Namespace.h"
#include "bind/browse/Namespace.h"
#include "bind/c2dw/Namespace.h"
#include "bind/cocos2d/Namespace.h"
#include "bind/mapdata/Namespace.h"
#include "bind/module/Namespace.h"
#include "bind/msg/Namespace.h"
#include "bind/nobj/Namespace.h"
#include "bind/review/Namespace.h"
#include "bind/save/Namespace.h"
#include "bind/sbw/Namespace.h"
#include "bind/scn/Namespace.h"
#include "bind/snd/Namespace.h"
#include "bind/social/Namespace.h"
#include "bind/util/Namespace.h"
#include "bind/wipe/Namespace.h"
#include "bind/zem/Namespace.h"

namespace bind {

// Seventeen roots, each registered once per call, in the order listed; a second call on the same
// VM would repeat every registration.
void registerAll(talavm::VMCore& vm) {
  registerB2dw(vm);
  registerBrowse(vm);
  registerC2dw(vm);
  cocos2d::registerNamespace(vm);
  zem::registerNamespace(vm);
  registerMapdata(vm);
  registerModule(vm);
  registerMsg(vm);
  registerNObj(vm);
  registerReview(vm);
  registerSave(vm);
  registerSbw(vm);
  registerScn(vm);
  registerSnd(vm);
  registerSocial(vm);
  util::registerNamespace(vm);
  registerWipe(vm);
}

// The parameter is unnamed and never touched, so the VM's extern table stays exactly as its caller
// built it.
void fillExternTable(talavm::VMExternTable&) {}

}  // namespace bind

#pragma once

#include "talavm/VMObjectRef.h"

namespace talavm {
class VMCore;
}

namespace nobj {

// Natives that scripts create with "New" are held by plain pointers without a collector header, so
// the class of such an object cannot be read from the object. Their "New" notes the script class by
// address and their "Delete" forgets it.
void noteNative(const void* native, const char* className);
void forgetNative(const void* native);

// The full script class name of an object that a script handed over: the class of a live collected
// object of `vm`, or the class noted for a native made by "New". Null for anything else.
const char* scriptClassName(talavm::VMCore* vm, talavm::VMObjectRef object);

// Whether the object lives in the collector of `vm` (and so may be pinned).
bool isCollected(talavm::VMCore* vm, talavm::VMObjectRef object);

}  // namespace nobj

namespace nobj {

// A native keeps a script object it holds alive: collected objects are pinned while held, natives are
// left alone. Null is accepted.
void pinHeld(talavm::VMCore* vm, talavm::VMObjectRef object);
void unpinHeld(talavm::VMCore* vm, talavm::VMObjectRef object);

}  // namespace nobj

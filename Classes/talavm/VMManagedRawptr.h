#pragma once

#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMFunction;
struct VMTypeArg;

// The payload of "Tala.ManagedRawptr": an owning holder of a native object held by pointer, which
// it frees through the static "Delete" of the object's raw-pointer type. The payload is opaque to the
// collector, so the pointer is never taken for a reference.
struct VMManagedRawptr {
  void* pointer;
  VMFunction* deleter;  // the native "T.Delete(T)"

  // A new holder of `pointer` for the raw-pointer type `type`; a null reference, after a report on
  // the calling runner, when the type is no raw-pointer type or has no native "Delete".
  static VMObjectRef create(VMCallContext* context, const VMTypeArg& type, void* pointer);

  // Holds `next` and frees the object held before, if any, by calling the deleter directly on the
  // calling runner. The calling native's slots are not to be read afterwards: the deleter's call
  // window lies just above the runner's live frame, where a native called as an entry has its own.
  void reset(void* next, VMCallContext* context);
};

static_assert(sizeof(VMManagedRawptr) == 16);

// Registers "Tala.ManagedRawptr".
void registerManagedRawptr(VMCore& vm);

}  // namespace talavm

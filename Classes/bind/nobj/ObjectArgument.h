#pragma once

#include "bind/Registrar.h"
#include "talavm/VMObjectRef.h"

namespace bind {

// Reports, for the calling runner, an "object" argument that is no script object.
void reportNotScriptObject(talavm::VMCallContext* context, const char* className, const char* declaration);

// A setter of a held script object, bound as "void name(object)": the native answers false for a value
// that is no script object, which is reported.
template <Text Class, Text Declaration, class Self, auto Set>
void setObject(Self* self, talavm::VMObjectRef object, talavm::VMCallContext* context) {
  if (!(self->*Set)(object)) reportNotScriptObject(context, Class.value, Declaration.value);
}

}  // namespace bind

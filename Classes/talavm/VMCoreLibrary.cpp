// The built-in "Tala" script library, registered by every VMCore at construction.
#include "talavm/Delegate.h"
#include "talavm/Enum.h"
#include "talavm/EnumKeyArray.h"
#include "talavm/StateChangerClass.h"
#include "talavm/StateChangerRawptr2.h"
#include "talavm/VMArrayLibrary.h"
#include "talavm/VMCore.h"
#include "talavm/VMFiber.h"
#include "talavm/VMFiberState.h"
#include "talavm/VMGcLibrary.h"
#include "talavm/VMManagedRawptr.h"
#include "talavm/VMServiceLibrary.h"
#include "talavm/VMStringLibrary.h"

namespace talavm {

namespace {

// Names of the built-in types that the VM keeps at hand, in VMBuiltinType order.
constexpr const char* kBuiltinTypeNames[kBuiltinTypeCount] = {
    "Tala.Array",  "Tala.AutoDeleteArray", "Tala.EnumKeyArray", "Tala.Fiber",
    "Tala.FiberState", "Tala.ManagedRawptr", "Tala.String", "Tala.WString",
};

}  // namespace

void VMCore::registerLibrary() {
  // Library classes register here, in this order: Tala.Array, Tala.AutoDeleteArray, Tala.Delegate,
  // Tala.Enum, Tala.EnumKeyArray, Tala.Fiber, Tala.FiberState, Tala.FixedString, Tala.FixedWString,
  // Tala.ManagedRawptr, Tala.StateChangerClass, Tala.StateChangerRawptr2, Tala.String, Tala.Thread,
  // Tala.VM, Tala.WString; then the statics of Tala.GC.
  registerArrayLibrary(*this);
  registerDelegate(*this);
  registerEnum(*this);
  registerEnumKeyArray(*this);
  registerFiber(*this);
  registerFiberState(*this);
  registerFixedStringLibrary(*this);
  registerManagedRawptr(*this);
  registerStateChangerClass(*this);
  registerStateChangerRawptr2(*this);
  registerStringClass(*this);
  registerThreadLibrary(*this);
  registerVmLibrary(*this);
  registerWStringClass(*this);
  registerGcLibrary(*this);

  for (std::uint32_t i = 0; i < kBuiltinTypeCount; ++i) builtinTypes_[i] = findNativeType(kBuiltinTypeNames[i]);
}

}  // namespace talavm

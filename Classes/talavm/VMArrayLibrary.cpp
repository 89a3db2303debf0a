/*
 * Registers the script classes Tala.Array and Tala.AutoDeleteArray with the VM. Each class gets a
 * class record sized to its native type with a finalizer, the shared count, capacity and isEmpty
 * queries, its own member thunks, and two static Generic constructors. Every thunk is a
 * capture-free lambda that forwards the call context to a member of the native class. The Generic
 * constructors validate the capacity, allocate a collected object, and initialise its storage
 * while collection of it is disabled.
 */
#include "talavm/VMArrayLibrary.h"

#include "talavm/AutoDeleteArray.h"
#include "talavm/ReportError.h"
#include "talavm/ScriptArray.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// "Generic()" and "Generic(int)": the element type in slots 1 and 2, the capacity in slot 3.
template <class A>
void generic(VMCallContext* context, VMBuiltinType builtin, const char* className, bool withCapacity) {
  const VMTypeArg elementType = VMTypeArg::read(context, 1);
  // Without a capacity argument the default is Array's, and both classes are checked by
  // Array::isValidCapacity, so AutoDeleteArray follows the same capacity rules.
  const std::int32_t capacity = withCapacity ? context->argInt(3) : static_cast<std::int32_t>(Array::kDefaultCapacity);
  // On an invalid capacity the report is made and the result slot is left unset.
  if (!Array::isValidCapacity(elementType, capacity)) {
    reportError(kMessageError,
                formatMessage("%s.this(int): Invalid capacity -> capacity: %d", className, capacity).c_str(),
                context->messageContext());
    return;
  }
  VMCore* vm = context->runner()->vm();
  // The object is allocated with the VM's built-in type record for the class; on failure the thunk
  // returns without setting a result.
  auto* array = static_cast<A*>(gcAllocFor(context, sizeof(A), vm->builtinType(builtin), 0));
  if (!array) return;
  // The storage allocation below may collect.
  vm->disableObject(array);
  if (!array->init(context, elementType, static_cast<std::uint32_t>(capacity))) {
    // Re-enabled before it is freed, pairing the disable above on the failure path.
    vm->enableObject(array);
    vm->gcFree(array);
    return;
  }
  // A non-object element type for AutoDeleteArray is reported, but the array is still returned.
  if (builtin == kBuiltinAutoDeleteArray && !elementType.isObjectFamily()) {
    reportError(kMessageError,
                formatMessage("Tala.AutoDeleteArray.this(): %s is not a object family", elementType.typeName().c_str())
                    .c_str(),
                context->messageContext());
  }
  // The result slot takes the reference before the array is enabled again, so the caller's slot
  // already holds it when it becomes collectable.
  context->returnObject(VMObjectRef::make(array));
  vm->enableObject(array);
}

// Members shared by both classes, bound for the class `A`.
template <class A>
void registerQueries(VMCore& vm, const char* name) {
  // These three take no call context, so they use invokeMethod rather than the context variant.
  vm.registerMethod(name, "int count()const", [](VMCallContext* c) { invokeMethod(&A::count, c); });
  vm.registerMethod(name, "int capacity()const", [](VMCallContext* c) { invokeMethod(&A::capacity, c); });
  vm.registerMethod(name, "bool isEmpty()const", [](VMCallContext* c) { invokeMethod(&A::isEmpty, c); });
}

void registerArray(VMCore& vm) {
  constexpr const char* kName = "Tala.Array";
  // The class record is sized to the native Array and marked kTypeFinalizer; the finalizer itself
  // is the ~this method registered last.
  vm.registerClass(kName, sizeof(Array), kTypeFinalizer);
  registerQueries<Array>(vm, kName);
  // The last flag is true exactly for signatures with a result, matching the slot layout in which
  // a result moves this from slot 0 to slot 1.
  vm.registerMethod(kName, "void clear()", [](VMCallContext* c) { invokeMethodWithContext(&Array::clear, c, false); });
  // One thunk serves both the mutable and the const overload, as with first and last below.
  VMNativeFunc get = [](VMCallContext* c) { invokeMethodWithContext(&Array::opIndexGet, c, true); };
  vm.registerMethod(kName, "register opIndexGet(int)", get);
  vm.registerMethod(kName, "const register opIndexGet(int)const", get);
  vm.registerMethod(kName, "void opIndexSet(int,register)",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::opIndexSet, c, false); });
  VMNativeFunc add = [](VMCallContext* c) { invokeMethodWithContext(&Array::add, c, false); };
  vm.registerMethod(kName, "void add(register)", add);
  // The << operator is the same thunk as add.
  vm.registerMethod(kName, "void opShiftL(register)", add);
  vm.registerMethod(kName, "int index(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::index, c, true); });
  vm.registerMethod(kName, "int indexLoose(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::indexLoose, c, true); });
  vm.registerMethod(kName, "bool isExist(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::isExist, c, true); });
  vm.registerMethod(kName, "void insert(int,register)",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::insert, c, false); });
  vm.registerMethod(kName, "void remove(register)",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::remove, c, false); });
  vm.registerMethod(kName, "void removeAtIndex(int)",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::removeAtIndex, c, false); });
  vm.registerMethod(kName, "void compactAssign()",
                    [](VMCallContext* c) { invokeMethodWithContext(&Array::compactAssign, c, false); });
  VMNativeFunc first = [](VMCallContext* c) { invokeMethodWithContext(&Array::first, c, true); };
  vm.registerMethod(kName, "register first()", first);
  vm.registerMethod(kName, "const register first()const", first);
  VMNativeFunc last = [](VMCallContext* c) { invokeMethodWithContext(&Array::last, c, true); };
  vm.registerMethod(kName, "register last()", last);
  vm.registerMethod(kName, "const register last()const", last);
  vm.registerMethod(kName, "register max()const", [](VMCallContext* c) { invokeMethodWithContext(&Array::max, c, true); });
  vm.registerMethod(kName, "register min()const", [](VMCallContext* c) { invokeMethodWithContext(&Array::min, c, true); });
  vm.registerMethod(kName, "register sum()const", [](VMCallContext* c) { invokeMethodWithContext(&Array::sum, c, true); });
  // Statics go through registerFunction; both overloads share generic and differ only in whether
  // slot 3 holds a capacity.
  vm.registerFunction(kName, "Tala.Array Generic()",
                    [](VMCallContext* c) { generic<Array>(c, kBuiltinArray, "Tala.Array", false); });
  vm.registerFunction(kName, "Tala.Array Generic(int)",
                    [](VMCallContext* c) { generic<Array>(c, kBuiltinArray, "Tala.Array", true); });
  vm.registerMethod(kName, "void ~this()", [](VMCallContext* c) { invokeMethodWithContext(&Array::finalize, c, false); });
}

void registerAutoDeleteArray(VMCore& vm) {
  constexpr const char* kName = "Tala.AutoDeleteArray";
  using A = AutoDeleteArray;
  // Registers a subset of Array's members: no opIndexSet, insert, compactAssign, max, min or sum.
  vm.registerClass(kName, sizeof(A), kTypeFinalizer);
  registerQueries<A>(vm, kName);
  VMNativeFunc get = [](VMCallContext* c) { invokeMethodWithContext(&A::opIndexGet, c, true); };
  vm.registerMethod(kName, "register opIndexGet(int)", get);
  vm.registerMethod(kName, "const register opIndexGet(int)const", get);
  VMNativeFunc add = [](VMCallContext* c) { invokeMethodWithContext(&A::add, c, false); };
  vm.registerMethod(kName, "void add(register)", add);
  vm.registerMethod(kName, "void opShiftL(register)", add);
  vm.registerMethod(kName, "void clear()", [](VMCallContext* c) { invokeMethodWithContext(&A::clear, c, false); });
  vm.registerMethod(kName, "int index(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&A::index, c, true); });
  vm.registerMethod(kName, "int indexLoose(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&A::indexLoose, c, true); });
  vm.registerMethod(kName, "bool isExist(register)const",
                    [](VMCallContext* c) { invokeMethodWithContext(&A::isExist, c, true); });
  vm.registerMethod(kName, "void remove(register)", [](VMCallContext* c) { invokeMethodWithContext(&A::remove, c, false); });
  vm.registerMethod(kName, "void removeAtIndex(int)",
                    [](VMCallContext* c) { invokeMethodWithContext(&A::removeAtIndex, c, false); });
  VMNativeFunc first = [](VMCallContext* c) { invokeMethodWithContext(&A::first, c, true); };
  vm.registerMethod(kName, "register first()", first);
  vm.registerMethod(kName, "const register first()const", first);
  VMNativeFunc last = [](VMCallContext* c) { invokeMethodWithContext(&A::last, c, true); };
  vm.registerMethod(kName, "register last()", last);
  vm.registerMethod(kName, "const register last()const", last);
  // kName doubles as the class name in generic's reports, so errors read as
  // Tala.AutoDeleteArray.this(int).
  vm.registerFunction(kName, "Tala.AutoDeleteArray Generic()",
                    [](VMCallContext* c) { generic<A>(c, kBuiltinAutoDeleteArray, kName, false); });
  vm.registerFunction(kName, "Tala.AutoDeleteArray Generic(int)",
                    [](VMCallContext* c) { generic<A>(c, kBuiltinAutoDeleteArray, kName, true); });
  vm.registerMethod(kName, "void ~this()", [](VMCallContext* c) { invokeMethodWithContext(&A::finalize, c, false); });
}

}  // namespace

void registerArrayLibrary(VMCore& vm) {
  registerArray(vm);
  registerAutoDeleteArray(vm);
}

}  // namespace talavm

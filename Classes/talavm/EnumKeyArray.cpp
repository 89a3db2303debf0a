/*
 * Implements "Tala.EnumKeyArray", a fixed array indexed by the values of an enum. create checks
 * the enum and sizes the array from its TERM entry. get and set reach a slot through element, and
 * the script index operators call them.
 */
#include "talavm/EnumKeyArray.h"

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"

namespace talavm {

std::uint8_t* EnumKeyArray::element(std::uint64_t key) const {
  // A key is the enum value in the low 32 bits; one outside the array reads zero and writes nothing.
  const auto index = static_cast<std::int32_t>(key);
  // With TERM = 3, the keys 0 to 2 reach slots; key 3, or low bits of 0xFFFFFFFF (which read as
  // -1), answer null.
  if (!storage_ || index < 0 || static_cast<std::uint32_t>(index) >= count_) return nullptr;
  return storage_ + static_cast<std::uint64_t>(index) * elementType_.elementSize();
}

void EnumKeyArray::get(VMCallContext* context) const {
  const std::uint8_t* at = element(context->regValue(2));
  // A key outside the array reads as 0, stored through the element type.
  elementType_.storeResult(context, at ? elementType_.load(at) : 0);
}

void EnumKeyArray::set(VMCallContext* context) {
  if (std::uint8_t* at = element(context->regValue(1))) elementType_.store(at, context->regValue(2));
}

void EnumKeyArray::create(VMCallContext* context) {
  const VMTypeArg key = VMTypeArg::read(context, 1);
  const VMMessageContext msgctx = context->messageContext();
  if (!key.isEnum()) {
    reportError(
        kMessageError,
        formatMessage("Tala.EnumKeyArray: '%s' is not enum type name.", key.typeName().c_str()).c_str(),
        msgctx);
    return;
  }
  const char* enumName = key.type->name;
  const VMEnumList* entries = key.type->enumEntries();
  if (!entries) {
    reportError(kMessageError, formatMessage("Tala.EnumKeyArray: '%s' is empty.", enumName).c_str(), msgctx);
    return;
  }
  const VMEnumEntry* term = entries->findByName("TERM");
  if (!term) {
    reportError(kMessageError,
                formatMessage("Tala.EnumKeyArray: '%s' don't have entry named 'TERM'.", enumName).c_str(),
                msgctx);
    return;
  }
  // TERM's value becomes the slot count, so it must be at least 1; TERM = 2 gives two slots, keys
  // 0 and 1.
  if (term->value < 1) {
    reportError(kMessageError,
                formatMessage("Tala.EnumKeyArray: %s.TERM == %d.", enumName, term->value).c_str(), msgctx);
    return;
  }

  VMCore* vm = context->runner()->vm();
  void* payload = gcAllocFor(context, sizeof(EnumKeyArray), vm->builtinType(kBuiltinEnumKeyArray), 0);
  if (!payload) return;
  // Pinned: the storage allocation may collect.
  vm->disableObject(payload);
  auto* array = static_cast<EnumKeyArray*>(payload);
  array->keyType_ = key;
  // The element type is the type argument in slot 3. Its size times the count gives the storage
  // bytes: 2 slots of an 8-byte type take 16 bytes.
  array->elementType_ = VMTypeArg::read(context, 3);
  array->count_ = static_cast<std::uint32_t>(term->value);
  const std::uint64_t bytes = array->count_ * array->elementType_.elementSize();
  // An element type of size zero leaves storage_ null, and element then answers null for every
  // key.
  array->storage_ = bytes ? static_cast<std::uint8_t*>(gcAllocFor(context, bytes, nullptr, 0)) : nullptr;
  vm->enableObject(payload);
  context->returnObject(VMObjectRef::make(payload));
}

void registerEnumKeyArray(VMCore& vm) {
  constexpr const char* kClass = "Tala.EnumKeyArray";
  vm.registerClass(kClass, sizeof(EnumKeyArray), kTypeFinalizer);
  vm.registerMethod(kClass, "int count()const",
                    [](VMCallContext* c) { invokeMethod(&EnumKeyArray::count, c); });
  const VMNativeFunc get = [](VMCallContext* c) { invokeMethodWithContext(&EnumKeyArray::get, c, true); };
  // The mutable and the const index reads share one native.
  vm.registerMethod(kClass, "register opIndexGet(register)", get);
  vm.registerMethod(kClass, "const register opIndexGet(register)const", get);
  vm.registerMethod(kClass, "void opIndexSet(register,register)",
                    [](VMCallContext* c) { invokeMethodWithContext(&EnumKeyArray::set, c, false); });
  vm.registerFunction(kClass, "Tala.EnumKeyArray Generic()", &EnumKeyArray::create);
  // The storage is an ordinary collected block that goes with the array: nothing to free.
  vm.registerMethod(kClass, "void ~this()", [](VMCallContext*) {});
}

}  // namespace talavm

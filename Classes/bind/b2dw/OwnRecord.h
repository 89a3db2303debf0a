#pragma once

#include <cstdint>
#include <type_traits>

#include "bind/Registrar.h"
#include "talavm/VMCallContext.h"

namespace bind::b2dw {

// A getter that hands out a record of its object instead of a copy: slot 0 receives the record's
// address in place of the caller's storage. For an index outside the object's list the caller's
// storage gets a default record and keeps its own address, so no address past the list escapes.
template <Text Class, Text Declaration, class T, auto Record>
void ownRecordThunk(talavm::VMCallContext* context) {
  auto* object = static_cast<T*>(context->regPointer(1));
  if (object == nullptr) [[unlikely]] {
    reportNullHandle(context, Class.value, Declaration.value);
    return;
  }
  const auto* record = [&] {
    if constexpr (std::is_invocable_v<decltype(Record), T&, std::int32_t>) {
      return Record(*object, context->argInt(2));
    } else {
      return Record(*object);
    }
  }();
  using R = std::remove_cvref_t<decltype(*record)>;
  if (record != nullptr) {
    context->resultSlot()->setPointer(record);
  } else {
    *static_cast<R*>(context->resultStorage()) = R();
  }
}

// Registers such a getter on a raw-pointer type. `Record` is a captureless lambda, (T&) or (T&, index
// from slot 2), that answers the record, or null for an index outside the list.
template <Text Class, Text Declaration, class T, auto Record>
void ownRecordMethod(talavm::VMCore& vm) {
  vm.registerMethod(Class.value, Declaration.value, &ownRecordThunk<Class, Declaration, T, Record>);
}

}  // namespace bind::b2dw

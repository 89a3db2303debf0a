#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "talavm/ScriptBool.h"
#include "talavm/VMCallContext.h"

// The adapter family between thunks and the natives they bind: each instance reads the arguments of
// one signature from the call window in their declared forms, calls the native and stores its result.
// Members are called through the language's pointer-to-member call, so a virtual member reaches the
// override of the object's dynamic type.
namespace talavm {

namespace invoke_detail {

template <class T>
inline constexpr bool kIsStruct = std::is_class_v<T> && !std::is_same_v<T, VMObjectRef> &&
                                  !std::is_same_v<T, ScriptBool>;

// One argument in its declared form. Structs arrive by address ("const ref" and by value alike).
template <class T>
decltype(auto) readArg(VMCallContext* context, std::uint32_t slot) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, VMCallContext*>) {
    return context;
  } else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, ScriptBool>) {
    return D(context->argBool(slot));
  } else if constexpr (std::is_same_v<D, float>) {
    return context->argFloat(slot);
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    static_assert(sizeof(D) <= 4, "script numbers are 32-bit");
    return static_cast<D>(context->argUint(slot));
  } else if constexpr (std::is_pointer_v<D>) {
    return static_cast<D>(context->regPointer(slot));
  } else if constexpr (std::is_same_v<D, VMObjectRef>) {
    return context->argObject(slot);
  } else {
    static_assert(kIsStruct<D>, "unsupported argument type");
    return *static_cast<D*>(context->regPointer(slot));
  }
}

// The result into slot 0, or a struct into the storage whose address slot 0 holds.
template <class R>
void storeResult(VMCallContext* context, R&& value) {
  using D = std::remove_cvref_t<R>;
  VMRegister* slot = context->resultSlot();
  if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, ScriptBool>) {
    slot->setBool(static_cast<bool>(value));
  } else if constexpr (std::is_same_v<D, float>) {
    slot->setFloat(value);
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    static_assert(sizeof(D) <= 4, "script numbers are 32-bit");
    slot->setUint(static_cast<std::uint32_t>(value));
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    storeStringResult(slot, value);
  } else if constexpr (std::is_same_v<D, const char16_t*> || std::is_same_v<D, char16_t*>) {
    storeWStringResult(slot, value);
  } else if constexpr (std::is_pointer_v<D>) {
    storePointerResult(slot, value);
  } else if constexpr (std::is_same_v<D, VMObjectRef>) {
    slot->setPointer(value.get());
  } else {
    static_assert(kIsStruct<D> && std::is_trivially_copyable_v<D>, "unsupported result type");
    std::memcpy(context->resultStorage(), &value, sizeof(D));
  }
}

template <class R, class C, class Method, class... Args>
void callMember(Method method, VMCallContext* context) {
  // With a result, slot 0 is the result (or its storage) and `this` moves up to slot 1.
  constexpr std::uint32_t thisSlot = std::is_void_v<R> ? 0 : 1;
  C* object = static_cast<C*>(context->regPointer(thisSlot));
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    constexpr std::uint32_t first = thisSlot + 1;
    if constexpr (std::is_void_v<R>) {
      (object->*method)(readArg<Args>(context, first + static_cast<std::uint32_t>(I))...);
    } else {
      storeResult(context, (object->*method)(readArg<Args>(context, first + static_cast<std::uint32_t>(I))...));
    }
  }(std::index_sequence_for<Args...>{});
}

}  // namespace invoke_detail

// A member function: `this` and the arguments from their slots, the result into slot 0.
template <class R, class C, class... Args>
void invokeMethod(R (C::*method)(Args...), VMCallContext* context) {
  invoke_detail::callMember<R, C, decltype(method), Args...>(method, context);
}
template <class R, class C, class... Args>
void invokeMethod(R (C::*method)(Args...) const, VMCallContext* context) {
  invoke_detail::callMember<R, const C, decltype(method), Args...>(method, context);
}

// A member that reads its own slots and stores its own result ("register" or variable arguments);
// `scriptResult` says whether its declaration has a result, which moves `this` to slot 1.
template <class C>
void invokeMethodWithContext(void (C::*method)(VMCallContext*), VMCallContext* context, bool scriptResult) {
  C* object = static_cast<C*>(context->regPointer(scriptResult ? 1 : 0));
  (object->*method)(context);
}
template <class C>
void invokeMethodWithContext(void (C::*method)(VMCallContext*) const, VMCallContext* context,
                             bool scriptResult) {
  const C* object = static_cast<const C*>(context->regPointer(scriptResult ? 1 : 0));
  (object->*method)(context);
}

// A plain function (statics such as "New" and "Delete"): arguments from slot 1 when it has a
// result, from slot 0 otherwise.
template <class R, class... Args>
void invokeFunction(R (*function)(Args...), VMCallContext* context) {
  constexpr std::uint32_t first = std::is_void_v<R> ? 0 : 1;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      function(invoke_detail::readArg<Args>(context, first + static_cast<std::uint32_t>(I))...);
    } else {
      invoke_detail::storeResult(
          context, function(invoke_detail::readArg<Args>(context, first + static_cast<std::uint32_t>(I))...));
    }
  }(std::index_sequence_for<Args...>{});
}

// A constructor ("void this(...)"): builds T in place in the payload of the object in slot 0, from
// the arguments of slot 1 on (or from the call context, for a T constructed from it).
template <class T, class... Args>
void invokeConstructor(VMCallContext* context) {
  void* payload = context->regPointer(0);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    new (payload) T(invoke_detail::readArg<Args>(context, 1 + static_cast<std::uint32_t>(I))...);
  }(std::index_sequence_for<Args...>{});
}

// The finalizer "void ~this()": destroys T in place in the payload of the object in slot 0.
template <class T>
void invokeDestructor(VMCallContext* context) {
  static_cast<T*>(context->regPointer(0))->~T();
}

}  // namespace talavm

#pragma once

// Registration of native script types. Each member is registered with its declaration text and the
// native it binds; both are template arguments, so every member gets a thunk of its own and the thunk
// of a raw-pointer member can name its member when it reports a null handle.
//
// A bound native is one of:
// - a member function pointer: called on the object as a member of the registered native type, so a
//   virtual member reaches the override of the object's own class (pick overloads with `overload`);
// - a plain function or a captureless lambda: called with the slots in the member's order, the object
//   first (`T&` for value structs, `T*` for raw pointers), which is how operators, wrappers that
//   build engine strings, and members whose native result differs from the script's are bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMInvoke.h"

namespace bind {

// A name or declaration text as a template argument. Template argument objects live as long as the
// program, as the VM requires of registered texts.
template <std::size_t N>
struct Text {
  char value[N]{};
  consteval Text(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) value[i] = text[i];
  }
};

// One overload of a member or static: overload<void(float)>(&cocos2d::Node::setScale),
// overload<float() const>(&cocos2d::Node::getScale), overload<float(float)>(&zem::Math::PixToMeter).
template <class Signature, class C>
consteval Signature C::*overload(Signature C::*m) {
  return m;
}
template <class Signature>
consteval Signature* overload(Signature* f) {
  return f;
}

// The pointer result stores, for registration files.
using talavm::storePointerResult;
using talavm::storeStringResult;
using talavm::storeWStringResult;

// A script "string" argument as engine text; null is the empty text.
inline std::string textOf(const char* text) {
  return text ? std::string(text) : std::string();
}

// Reports a call on a null handle at level 1 for the calling runner, naming the class and member.
void reportNullHandle(talavm::VMCallContext* context, const char* className, const char* declaration);

namespace detail {

template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
  using Result = R;
  template <class T>
  using On = R (T::*)(A...);
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> {
  using Result = R;
  template <class T>
  using On = R (T::*)(A...) const;
};
template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Result = R;
};

// A lambda as its function pointer; pointers as they are.
template <auto Target>
constexpr auto callee() {
  if constexpr (std::is_class_v<decltype(Target)>) {
    return +Target;
  } else {
    return Target;
  }
}

template <auto Target>
using CalleeOf = std::remove_cv_t<decltype(callee<Target>())>;

template <class T, auto Target>
void call(talavm::VMCallContext* context) {
  constexpr auto target = callee<Target>();
  using F = CalleeOf<Target>;
  if constexpr (std::is_member_function_pointer_v<F>) {
    talavm::invokeMethod(static_cast<typename Callable<F>::template On<T>>(target), context);
  } else {
    talavm::invokeFunction(target, context);
  }
}

template <Text Class, Text Declaration, class T, auto Target>
void thunk(talavm::VMCallContext* context) {
  call<T, Target>(context);
}

// The object is in slot 0 for a member without result, in slot 1 after a result.
template <Text Class, Text Declaration, class T, auto Target>
void handleThunk(talavm::VMCallContext* context) {
  constexpr std::uint32_t self = std::is_void_v<typename Callable<CalleeOf<Target>>::Result> ? 0 : 1;
  if (!context->regPointer(self)) [[unlikely]] {
    reportNullHandle(context, Class.value, Declaration.value);
    return;
  }
  call<T, Target>(context);
}

}  // namespace detail

// Statics of a name that has no type of its own ("Zem.Math"); the first one makes the holder.
template <Text Name>
class Holder {
public:
  explicit Holder(talavm::VMCore& vm) : vm_(vm) {}

  template <Text Declaration, auto Target>
  void function() {
    vm_.registerFunction(Name.value, Declaration.value, &detail::thunk<Name, Declaration, void, Target>);
  }

protected:
  talavm::VMCore& vm_;
};

// A value struct with the bytes of the native type T; scripts supply its storage, so its members
// need no handle test.
template <Text Name, class T>
class StructType : public Holder<Name> {
public:
  explicit StructType(talavm::VMCore& vm) : Holder<Name>(vm) { vm.registerStruct(Name.value, sizeof(T)); }

  void field(const char* fieldName, std::uint64_t offset) {
    this->vm_.registerField(Name.value, fieldName, offset);
  }
  // "void this(...)": T built in place from Args.
  template <Text Declaration, class... Args>
  void constructor() {
    this->vm_.registerMethod(Name.value, Declaration.value, &talavm::invokeConstructor<T, Args...>);
  }
  template <Text Declaration, auto Target>
  void method() {
    this->vm_.registerMethod(Name.value, Declaration.value, &detail::thunk<Name, Declaration, T, Target>);
  }
};

// A class of native objects that scripts hold by pointer. The binding never retains or frees them;
// members test the handle first.
template <Text Name, class T>
class RawptrType : public Holder<Name> {
public:
  explicit RawptrType(talavm::VMCore& vm) : Holder<Name>(vm) { vm.registerRawptr(Name.value, sizeof(T*)); }

  template <Text Declaration, auto Target>
  void method() {
    this->vm_.registerMethod(Name.value, Declaration.value,
                             &detail::handleThunk<Name, Declaration, T, Target>);
  }
};

}  // namespace bind

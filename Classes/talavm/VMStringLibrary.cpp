/*
 * Binds the C++ text types to their script declarations. Each block registers the type name with
 * its byte size first, then registers its methods and static functions under that same name. Most
 * lambdas just forward the VMCallContext to an invoke adapter with one member pointer. Overloads
 * that share a script name, such as opEquals against the type itself and against raw text, are
 * told apart only by their declaration strings. FixedString and FixedWString are value structs
 * built through invokeConstructor. String and WString are classes with a finalizer, built by an
 * ordinary method call on the object.
 */
#include "talavm/VMStringLibrary.h"

#include "talavm/FixedString.h"
#include "talavm/FixedWString.h"
#include "talavm/ScriptString.h"
#include "talavm/ScriptWString.h"
#include "talavm/VMCore.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"

namespace talavm {

void registerFixedStringLibrary(VMCore& vm) {
  {
    constexpr const char* kName = "Tala.FixedString";
    using F = FixedString;
    // A value struct of sizeof(FixedString) bytes, which scripts hold inline.
    vm.registerStruct(kName, sizeof(F));
    // The C++ constructor takes the call context after the script's one string argument, so both
    // types are spelled out for invokeConstructor.
    vm.registerMethod(kName, "void this(string)",
                      [](VMCallContext* c) { invokeConstructor<F, const char*, VMCallContext*>(c); });
    // This overload compares with another FixedString taken by const ref; the one after it
    // compares with raw text through equalsText.
    vm.registerMethod(kName, "bool opEquals(const ref Tala.FixedString)const",
                      [](VMCallContext* c) { invokeMethod(&F::equals, c); });
    vm.registerMethod(kName, "bool opEquals(string)const", [](VMCallContext* c) { invokeMethod(&F::equalsText, c); });
    vm.registerMethod(kName, "int length()const", [](VMCallContext* c) { invokeMethod(&F::length, c); });
    vm.registerMethod(kName, "string readPtr()const", [](VMCallContext* c) { invokeMethod(&F::readPtr, c); });
    vm.registerMethod(kName, "bool startsWith(const ref Tala.FixedString)const",
                      [](VMCallContext* c) { invokeMethod(&F::startsWith, c); });
    vm.registerMethod(kName, "bool startsWith(string)const",
                      [](VMCallContext* c) { invokeMethod(&F::startsWithText, c); });
    vm.registerMethod(kName, "bool endsWith(const ref Tala.FixedString)const",
                      [](VMCallContext* c) { invokeMethod(&F::endsWith, c); });
    vm.registerMethod(kName, "bool endsWith(string)const", [](VMCallContext* c) { invokeMethod(&F::endsWithText, c); });
    vm.registerMethod(kName, "int find(string)const", [](VMCallContext* c) { invokeMethod(&F::findText, c); });
    vm.registerMethod(kName, "int find(const ref Tala.FixedString)const",
                      [](VMCallContext* c) { invokeMethod(&F::find, c); });
    // Each arity binds its own member: substr for the start only, substrCount for start and count.
    vm.registerMethod(kName, "Tala.FixedString substr(int)const", [](VMCallContext* c) { invokeMethod(&F::substr, c); });
    vm.registerMethod(kName, "Tala.FixedString substr(int,int)const",
                      [](VMCallContext* c) { invokeMethod(&F::substrCount, c); });
    vm.registerMethod(kName, "void append(string)", [](VMCallContext* c) { invokeMethod(&F::append, c); });
    // appendFormat is variadic and goes through invokeMethodWithContext, which also hands it the
    // call context.
    vm.registerMethod(kName, "void appendFormat(string,...)",
                      [](VMCallContext* c) { invokeMethodWithContext(&F::appendFormat, c, false); });
    // A static native that takes the VMCallContext itself, so it is registered with no adapter.
    vm.registerFunction(kName, "Tala.FixedString FromFormat(string,...)", &F::fromFormat);
  }
  {
    constexpr const char* kName = "Tala.FixedWString";
    using F = FixedWString;
    vm.registerStruct(kName, sizeof(F));
    // The wide constructor takes only the char16_t text, with no call context.
    vm.registerMethod(kName, "void this(wstring)", [](VMCallContext* c) { invokeConstructor<F, const char16_t*>(c); });
    vm.registerMethod(kName, "bool opEquals(const ref Tala.FixedWString)const",
                      [](VMCallContext* c) { invokeMethod(&F::equals, c); });
    vm.registerMethod(kName, "bool opEquals(wstring)const", [](VMCallContext* c) { invokeMethod(&F::equalsText, c); });
    vm.registerMethod(kName, "int length()const", [](VMCallContext* c) { invokeMethod(&F::length, c); });
    vm.registerMethod(kName, "wstring readPtr()const", [](VMCallContext* c) { invokeMethod(&F::readPtr, c); });
    // FixedWString gets equality, length, the text pointer and formatting, but none of
    // FixedString's search, substring or append methods.
    vm.registerFunction(kName, "Tala.FixedWString FromFormat(wstring,...)", &F::fromFormat);
  }
}

void registerStringClass(VMCore& vm) {
  constexpr const char* kName = "Tala.String";
  using S = String;
  // A class with the kTypeFinalizer flag, paired with the empty "~this()" registered last.
  vm.registerClass(kName, sizeof(S), kTypeFinalizer);
  // The constructor is a plain method, String::construct, called through invokeMethod on the
  // object it is given, unlike the value structs' invokeConstructor.
  vm.registerMethod(kName, "void this(string)", [](VMCallContext* c) { invokeMethod(&S::construct, c); });
  // Another String is taken as a plain class value, not by ref as with the fixed structs.
  vm.registerMethod(kName, "bool opEquals(const Tala.String)const", [](VMCallContext* c) { invokeMethod(&S::equals, c); });
  vm.registerMethod(kName, "bool opEquals(string)const", [](VMCallContext* c) { invokeMethod(&S::equalsText, c); });
  vm.registerMethod(kName, "int length()const", [](VMCallContext* c) { invokeMethod(&S::length, c); });
  vm.registerMethod(kName, "string readPtr()const", [](VMCallContext* c) { invokeMethod(&S::readPtr, c); });
  vm.registerMethod(kName, "bool startsWith(const Tala.String)const",
                    [](VMCallContext* c) { invokeMethod(&S::startsWith, c); });
  vm.registerMethod(kName, "bool startsWith(string)const", [](VMCallContext* c) { invokeMethod(&S::startsWithText, c); });
  vm.registerMethod(kName, "bool endsWith(const Tala.String)const", [](VMCallContext* c) { invokeMethod(&S::endsWith, c); });
  vm.registerMethod(kName, "bool endsWith(string)const", [](VMCallContext* c) { invokeMethod(&S::endsWithText, c); });
  // A static function, registered without an adapter like the fixed types' FromFormat.
  vm.registerFunction(kName, "Tala.String FromFormat(string,...)", &S::fromFormat);
  // The text block is the collector's: nothing to release.
  vm.registerMethod(kName, "void ~this()", [](VMCallContext*) {});
}

void registerWStringClass(VMCore& vm) {
  constexpr const char* kName = "Tala.WString";
  using S = WString;
  // Mirrors Tala.String's registration, without the startsWith and endsWith methods.
  vm.registerClass(kName, sizeof(S), kTypeFinalizer);
  vm.registerMethod(kName, "void this(wstring)", [](VMCallContext* c) { invokeMethod(&S::construct, c); });
  vm.registerMethod(kName, "bool opEquals(const Tala.WString)const", [](VMCallContext* c) { invokeMethod(&S::equals, c); });
  vm.registerMethod(kName, "bool opEquals(wstring)const", [](VMCallContext* c) { invokeMethod(&S::equalsText, c); });
  vm.registerMethod(kName, "int length()const", [](VMCallContext* c) { invokeMethod(&S::length, c); });
  vm.registerMethod(kName, "wstring readPtr()const", [](VMCallContext* c) { invokeMethod(&S::readPtr, c); });
  vm.registerFunction(kName, "Tala.WString FromFormat(wstring,...)", &S::fromFormat);
  // An empty finalizer, as for Tala.String.
  vm.registerMethod(kName, "void ~this()", [](VMCallContext*) {});
}

}  // namespace talavm

/*
 * Lists every type of the built-in library with its kind constant and its member declarations, in
 * the library's order, as one table built on first use and shared by reference. The archive test
 * walks this table and imports each declaration, so linking there must resolve the whole list. The
 * entries for the delegate, enum and fiber types repeat what the registration test expects from
 * the VM. A change to a declaration string here therefore needs the same change in the VM's
 * registration and, for those types, in the registration test.
 */
#pragma once

// Every type of the built-in "Tala" library in the library's order, with its declarations in order.

#include <cstdint>
#include <string>
#include <vector>

#include "talavm/VMObjectType.h"

namespace vmtest {

// One library type: its name as the VM registers it, a kind constant from VMObjectType.h, and its
// declarations in order.
struct LibraryType {
  const char* name;
  // The archive test's import loop reads only name and declarations, so this field is not checked
  // there.
  std::uint32_t kind;
  // Each string is the return type, the name and unnamed parameter types, with "const" added
  // without a space for const members. Overloads are separate entries; for example, Tala.Array has
  // two opIndexGet(int) entries.
  std::vector<std::string> declarations;
};

// Being inline, the function can sit in a header included by several test files. Its static table
// is built once, under C++11's thread-safe local static initialization, and returned by reference,
// so callers share one copy.
inline const std::vector<LibraryType>& library() {
  // Types appear in the library's order, and each type's declarations are in registration order,
  // because tests compare whole lists and not sets.
  static const std::vector<LibraryType> types = {
      {"Tala.Array",
       talavm::kKindClass,
       {"int count()const", "int capacity()const", "bool isEmpty()const", "void clear()", "register opIndexGet(int)",
        "const register opIndexGet(int)const", "void opIndexSet(int,register)", "void add(register)",
        "void opShiftL(register)", "int index(register)const", "int indexLoose(register)const",
        "bool isExist(register)const", "void insert(int,register)", "void remove(register)", "void removeAtIndex(int)",
        "void compactAssign()", "register first()", "const register first()const", "register last()",
        "const register last()const", "register max()const", "register min()const", "register sum()const",
        "Tala.Array Generic()", "Tala.Array Generic(int)", "void ~this()"}},
      {"Tala.AutoDeleteArray",
       talavm::kKindClass,
       {"int count()const", "int capacity()const", "bool isEmpty()const", "register opIndexGet(int)",
        "const register opIndexGet(int)const", "void add(register)", "void opShiftL(register)", "void clear()",
        "int index(register)const", "int indexLoose(register)const", "bool isExist(register)const",
        "void remove(register)", "void removeAtIndex(int)", "register first()", "const register first()const",
        "register last()", "const register last()const", "Tala.AutoDeleteArray Generic()",
        "Tala.AutoDeleteArray Generic(int)", "void ~this()"}},
      {"Tala.Delegate",
       talavm::kKindClass,
       {"void this()", "bool isValid()const", "void call()", "bool callb()", "void set(string,object)",
        "void ~this()"}},
      {"Tala.Enum", talavm::kKindHolder, {"register Parse(string)"}},
      {"Tala.EnumKeyArray",
       talavm::kKindClass,
       {"int count()const", "register opIndexGet(register)", "const register opIndexGet(register)const",
        "void opIndexSet(register,register)", "Tala.EnumKeyArray Generic()", "void ~this()"}},
      {"Tala.Fiber",
       talavm::kKindClass,
       {"bool resume()", "void reset()", "register __proxyObject()", "const register __proxyObject()const",
        "register _get()", "const register _get()const", "Tala.Fiber Generic()", "Tala.Fiber Generic(int)",
        "Tala.Fiber Generic(register)", "Tala.Fiber Generic(register,int)", "void ~this()"}},
      {"Tala.FiberState",
       talavm::kKindClass,
       {"void changeState(int)", "void preUpdate()", "void update()", "int stateIndex()const",
        "Tala.FiberState Generic(register)", "Tala.FiberState Generic(register,int)", "void ~this()"}},
      {"Tala.FiberState.Context", talavm::kKindPod, {"bool isStateEnd()const"}},
      {"Tala.FixedString",
       talavm::kKindPod,
       {"void this(string)", "bool opEquals(const ref Tala.FixedString)const", "bool opEquals(string)const",
        "int length()const", "string readPtr()const", "bool startsWith(const ref Tala.FixedString)const",
        "bool startsWith(string)const", "bool endsWith(const ref Tala.FixedString)const",
        "bool endsWith(string)const", "int find(string)const", "int find(const ref Tala.FixedString)const",
        "Tala.FixedString substr(int)const", "Tala.FixedString substr(int,int)const", "void append(string)",
        "void appendFormat(string,...)", "Tala.FixedString FromFormat(string,...)"}},
      {"Tala.FixedWString",
       talavm::kKindPod,
       {"void this(wstring)", "bool opEquals(const ref Tala.FixedWString)const", "bool opEquals(wstring)const",
        "int length()const", "wstring readPtr()const", "Tala.FixedWString FromFormat(wstring,...)"}},
      {"Tala.ManagedRawptr",
       talavm::kKindClass,
       {"void _reset()", "void _reset(register)", "Tala.ManagedRawptr Generic()",
        "Tala.ManagedRawptr Generic(register)", "void ~this()"}},
      {"Tala.StateChangerClass",
       talavm::kKindClass,
       {"void this(int)", "void this(int,int)", "void this(int,int,int)", "void setProc(int,string)",
        "void changeStateIfPossible()", "void proc(int)", "void procAndChangeStatus(int)",
        "string currentStateName()const", "string nextStateName()const", "bool hasNextState()const",
        "void setNextState(register)", "void setNextState(string,register)", "void setCallback(object)",
        "int StateBuffSizeDefault()", "void ~this()"}},
      {"Tala.StateChangerRawptr2", talavm::kKindRawptr, {"void setNextState(string,register)"}},
      {"Tala.String",
       talavm::kKindClass,
       {"void this(string)", "bool opEquals(const Tala.String)const", "bool opEquals(string)const", "int length()const",
        "string readPtr()const", "bool startsWith(const Tala.String)const", "bool startsWith(string)const",
        "bool endsWith(const Tala.String)const", "bool endsWith(string)const", "Tala.String FromFormat(string,...)",
        "void ~this()"}},
      {"Tala.Thread", talavm::kKindHolder, {"void DebugSleep()"}},
      {"Tala.VM",
       talavm::kKindHolder,
       {"int SizeOf(string)", "object CreateInstance(string,string,...)", "void CallFunctionVoid(string,...)",
        "bool IsExistFunction(string)", "void MonitorEnter(object)", "void MonitorExit(object)"}},
      {"Tala.WString",
       talavm::kKindClass,
       {"void this(wstring)", "bool opEquals(const Tala.WString)const", "bool opEquals(wstring)const",
        "int length()const", "wstring readPtr()const", "Tala.WString FromFormat(wstring,...)", "void ~this()"}},
      {"Tala.GC",
       talavm::kKindHolder,
       {"bool IsValid()", "void Start()", "uint AllocNum()", "uint AllocBlockNum()", "uint AllocSlowNum()",
        "void DisableObject(object)", "void EnableObject(object)", "uint ExecuteCount()", "float PrevGCTime()",
        "uint PrevElapsedFrame()", "void Dump()"}},
  };
  return types;
}

}  // namespace vmtest

#pragma once

// Tables of member calls through the VM. Each row calls one registered member, by its declaration, in a
// runner's call window on an object that the table makes fresh for the row, and makes the same call
// natively on a second fresh object; the answers, and what the table observes of the object afterwards,
// must agree, and must differ from what the row's object shows when nothing is called. The table must hold a
// row for every member that the class declares. Every two members of one signature must be told apart
// by the row of one of them (the other member, called with that row's arguments on that row's object,
// answers or leaves something else), so a declaration bound to a neighbour's native fails a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BindScriptFixture.h"
#include "math/CCGeometry.h"
#include "math/Vec2.h"
#include "scn/TalaSceneResult.h"
#include "support/iface/TypeInterface.h"
#include "talavm/NameHash.h"
#include "talavm/VMFunction.h"

namespace gametest {

// Argument slots as the call window holds them.
inline std::uint64_t F(float v) {
  return std::bit_cast<std::uint32_t>(v);
}
inline std::uint64_t I(std::int32_t v) {
  return static_cast<std::uint32_t>(v);
}
inline std::uint64_t B(bool v) {
  return v ? 1 : 0;
}
inline std::uint64_t P(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p);
}

// Exact text of a float: the shortest form that reads back to the same bits (-0 keeps its sign).
inline std::string realText(float v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// What one call answered: a value as text, or an object pointer that the table names.
struct Answer {
  std::string text;
  const void* pointer = nullptr;
  bool isPointer = false;
};
inline Answer none() {
  return {};
}
inline Answer of(bool v) {
  return {v ? "true" : "false"};
}
inline Answer of(std::int32_t v) {
  return {std::to_string(v)};
}
inline Answer of(float v) {
  return {realText(v)};
}
inline Answer of(const cocos2d::Vec2& v) {
  return {"(" + realText(v.x) + "," + realText(v.y) + ")"};
}
inline Answer of(const cocos2d::Size& v) {
  return {realText(v.width) + "x" + realText(v.height)};
}
inline Answer of(const scn::TalaSceneResult& v) {
  return {"\"" + std::string(v.nextScene.c_str()) + "\"" + (v.applicationEnd ? " end" : "")};
}
inline Answer text(const char* v) {
  return {v ? "\"" + std::string(v) + "\"" : "(null text)"};
}
inline Answer pointer(const void* p) {
  return {{}, p, true};
}

// One member's row: the arguments after the object (made from the fresh object when they name parts of
// it) and the same call made natively.
template <class Subject>
struct MemberRow {
  std::string declaration;
  std::function<std::vector<std::uint64_t>(Subject&)> args;
  std::function<Answer(Subject&)> native;
  // Brings the fresh object into the state this row needs, before either call.
  std::function<void(Subject&)> prepare = nullptr;
  bool isStatic = false;
};

// Constant arguments.
template <class Subject>
std::function<std::vector<std::uint64_t>(Subject&)> with(std::vector<std::uint64_t> slots = {}) {
  return [slots](Subject&) { return slots; };
}

// A subject is a fresh object in the table's state with
//   const void* handle()            the object the members are called on (unused by statics),
//   std::string observe()           what the table looks at after a call,
//   std::string name(const void*)   a pointer answer, by what it is to the subject.
template <class Subject>
struct MemberTable {
  const TypeInterface* type = nullptr;
  std::function<std::unique_ptr<Subject>()> make;
  std::vector<MemberRow<Subject>> rows;
  // Pairs of declarations bound to one native, or answering alike by design: not told apart.
  std::vector<std::pair<std::string, std::string>> alike;
};

// The declarations of the type `name` among a namespace's types.
inline const TypeInterface* typeNamed(const std::vector<TypeInterface>& types, const std::string& name) {
  for (const TypeInterface& type : types) {
    if (type.name == name) return &type;
  }
  ADD_FAILURE() << "no declarations of " << name;
  return &types.front();
}

// Every type of a namespace has a table among `tabled` (or is answered elsewhere).
inline void expectEveryTypeTabled(const std::vector<TypeInterface>& types,
                                  const std::set<std::string>& tabled) {
  for (const TypeInterface& type : types)
    EXPECT_TRUE(tabled.contains(type.name)) << "no member table: " << type.name;
}

// What a declaration's result and parameters look like to the call window: members of one signature
// can be bound to each other's natives without a compile error.
inline std::string resultTypeOf(const std::string& declaration) {
  const char* key = talavm::declarationKeyText(declaration.c_str());
  std::string result = declaration.substr(0, static_cast<std::size_t>(key - declaration.c_str()) - 1);
  if (result.rfind("const ", 0) == 0) result.erase(0, 6);
  return result;
}
inline bool isStructResult(const std::string& result) {
  return result == "Cocos2d.Vec2" || result == "Cocos2d.Size" || result == "Scn.TalaSceneResult";
}
inline bool isValueResult(const std::string& result) {
  return result == "void" || result == "bool" || result == "int" || result == "float" || result == "string" ||
         isStructResult(result);
}
inline std::string signatureOf(const std::string& declaration) {
  const std::string result = resultTypeOf(declaration);
  const std::size_t open = declaration.find('(');
  const std::size_t close = declaration.rfind(')');
  return (isValueResult(result) ? result : "object") + declaration.substr(open, close - open + 1);
}

// The checks over any bound-script fixture (with or without a GL context).
template <class Fixture>
class MemberTableTest : public Fixture {
 protected:
  // Calls the member through the VM on `self` (none for a static) with the arguments after it.
  Answer callThroughVm(const std::string& cls, const std::string& declaration, const void* self,
                       const std::vector<std::uint64_t>& args, bool isStatic) {
    const std::string fullName = cls + "." + talavm::declarationKeyText(declaration.c_str());
    talavm::VMFunction* function = this->core->findFunction(fullName.c_str(), nullptr, {}, true);
    EXPECT_NE(function, nullptr) << fullName;
    if (!function) return {"(not registered)"};
    const std::string result = resultTypeOf(declaration);
    alignas(16) unsigned char storage[sizeof(scn::TalaSceneResult)] = {};
    std::vector<std::uint64_t> slots;
    if (result != "void") slots.push_back(isStructResult(result) ? P(storage) : 0);
    if (!isStatic) slots.push_back(P(self));
    slots.insert(slots.end(), args.begin(), args.end());
    for (std::size_t i = 0; i < slots.size(); ++i)
      this->runner->stackSlot(static_cast<std::uint32_t>(i))->bits = slots[i];
    this->runner->callNative(0, function);
    for (const std::string& report : this->reportTexts()) ADD_FAILURE() << fullName << ": " << report;
    const std::uint64_t bits = this->runner->stackSlot(0)->bits;
    if (result == "void") return none();
    if (result == "bool") return of((bits & 1) != 0);
    if (result == "int") return of(static_cast<std::int32_t>(bits));
    if (result == "float") return of(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    if (result == "string") return text(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(bits)));
    const void* at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bits));
    if (result == "Cocos2d.Vec2")
      return at ? of(*static_cast<const cocos2d::Vec2*>(at)) : Answer{"(no storage)"};
    if (result == "Cocos2d.Size")
      return at ? of(*static_cast<const cocos2d::Size*>(at)) : Answer{"(no storage)"};
    if (result == "Scn.TalaSceneResult")
      return at ? of(*static_cast<const scn::TalaSceneResult*>(at)) : Answer{"(no storage)"};
    return pointer(at);
  }

  template <class Subject>
  static std::string outcome(Subject& subject, const Answer& answer) {
    return (answer.isPointer ? subject.name(answer.pointer) : answer.text) + " | " + subject.observe();
  }

  // Checks every row of the table and that the rows tell every two members of one signature apart.
  template <class Subject>
  void checkMembers(const MemberTable<Subject>& table) {
    const TypeInterface& type = *table.type;
    SCOPED_TRACE(type.name);
    std::map<std::string, const MemberRow<Subject>*> rowOf;
    for (const MemberRow<Subject>& row : table.rows) {
      EXPECT_TRUE(rowOf.emplace(row.declaration, &row).second) << "two rows: " << row.declaration;
      EXPECT_NE(std::find(type.members.begin(), type.members.end(), row.declaration), type.members.end())
          << "a row for no member: " << row.declaration;
    }
    for (const std::string& member : type.members)
      EXPECT_TRUE(rowOf.contains(member)) << "no row: " << member;

    // Members of one signature, both instance members or both statics.
    auto sameShape = [&](const std::string& a, const std::string& b) {
      return signatureOf(a) == signatureOf(b) && rowOf.contains(a) && rowOf.contains(b) &&
             rowOf[a]->isStatic == rowOf[b]->isStatic;
    };
    // told[a] holds the members that a's row tells apart from a.
    std::map<std::string, std::set<std::string>> told;
    for (const MemberRow<Subject>& row : table.rows) {
      SCOPED_TRACE(row.declaration);
      auto isNeighbour = [&](const std::string& other) { return sameShape(other, row.declaration); };
      std::string baseline;
      {
        auto fresh = table.make();
        if (row.prepare) row.prepare(*fresh);
        baseline = outcome(*fresh, none());
      }
      std::string expected;
      {
        auto native = table.make();
        if (row.prepare) row.prepare(*native);
        const Answer answer = row.native(*native);
        expected = outcome(*native, answer);
      }
      EXPECT_NE(expected, baseline) << "the row's object shows nothing of the call";
      {
        auto subject = table.make();
        if (row.prepare) row.prepare(*subject);
        const Answer answer =
            callThroughVm(type.name, row.declaration, subject->handle(), row.args(*subject), row.isStatic);
        EXPECT_EQ(outcome(*subject, answer), expected);
      }
      for (const std::string& other : type.members) {
        if (other == row.declaration || !isNeighbour(other)) continue;
        auto subject = table.make();
        if (row.prepare) row.prepare(*subject);
        const Answer answer =
            callThroughVm(type.name, other, subject->handle(), row.args(*subject), row.isStatic);
        if (outcome(*subject, answer) != expected) told[row.declaration].insert(other);
      }
    }
    for (std::size_t a = 0; a < type.members.size(); ++a) {
      for (std::size_t b = a + 1; b < type.members.size(); ++b) {
        const std::string& first = type.members[a];
        const std::string& second = type.members[b];
        if (!sameShape(first, second)) continue;
        const bool isAlike = std::any_of(table.alike.begin(), table.alike.end(), [&](const auto& pair) {
          return (pair.first == first && pair.second == second) ||
                 (pair.first == second && pair.second == first);
        });
        if (isAlike) continue;
        EXPECT_TRUE(told[first].contains(second) || told[second].contains(first))
            << "no row tells \"" << first << "\" from \"" << second
            << "\": either may be bound to the other's native";
      }
    }
  }
};

}  // namespace gametest

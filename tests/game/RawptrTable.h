#pragma once

// Every member of a raw-pointer class called once through the VM: a table of rows, each a declaration
// with its arguments and a check run right after the call, which compares what the script saw (handed
// to the probe by result type) with the native answer, or reads the effect the call left. Each row is
// a script function of its own, run in table order on live objects, so a row's `before` step can set
// the state that tells the member apart from its neighbours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BindScriptFixture.h"
#include "ScriptInterface.h"

namespace gametest::rawptr {

// An argument after the object the member is called on.
struct Arg {
  enum Kind { kInt, kFloat, kBool, kText, kVector, kVec2, kDecimal, kObject } kind = kInt;
  std::int32_t i = 0;  // kDecimal: the tenfold value
  float x = 0, y = 0;
  std::string text;
  std::function<const void*()> object;  // read when the row runs
};
inline Arg makeArg(Arg::Kind kind, std::int32_t i, float x = 0, float y = 0) {
  Arg a;
  a.kind = kind;
  a.i = i;
  a.x = x;
  a.y = y;
  return a;
}
inline Arg argInt(std::int32_t v) { return makeArg(Arg::kInt, v); }
inline Arg argFloat(float v) { return makeArg(Arg::kFloat, 0, v); }
inline Arg argBool(bool v) { return makeArg(Arg::kBool, v ? 1 : 0); }
inline Arg argVector(float x, float y) { return makeArg(Arg::kVector, 0, x, y); }  // Zem.Vector2
inline Arg argVec2(float x, float y) { return makeArg(Arg::kVec2, 0, x, y); }      // Cocos2d.Vec2
inline Arg argDecimal(std::int32_t tenfold) { return makeArg(Arg::kDecimal, tenfold); }
inline Arg argText(std::string v) {
  Arg a = makeArg(Arg::kText, 0);
  a.text = std::move(v);
  return a;
}
inline Arg argObject(std::function<const void*()> object) {
  Arg a = makeArg(Arg::kObject, 0);
  a.object = std::move(object);
  return a;
}

// What the script saw comes in the probe: a bool, int, float or string result as itself, an object or
// class pointer in `pointers`, a vector in `vectors`, a Util.Decimal as its tenfold value in `ints`.
struct Member {
  std::string declaration;
  std::vector<Arg> args;
  std::function<void(const Probe&)> check;
  std::function<void()> before = [] {};
};

struct Table {
  std::string type;
  std::function<const void*()> self;  // the object the members are called on, read when a row runs
  std::vector<Member> rows;
};

// The declarations of the table's type that no row calls.
inline std::vector<std::string> membersWithoutRow(const Imports& imports, const Table& table) {
  std::set<std::string> called;
  for (const Member& row : table.rows) called.insert(row.declaration);
  for (const auto& [type, declarations] : imports) {
    if (type != table.type) continue;
    std::vector<std::string> missing;
    for (const std::string& declaration : declarations) {
      if (!called.contains(declaration)) missing.push_back(declaration);
    }
    return missing;
  }
  return {"(the type is not declared)"};
}

// A fixture over a script VM fixture (`Base`, with the probe registered) that runs member tables.
template <class Base>
class TableTest : public Base {
protected:
  static constexpr std::uint8_t kWindow = 20;
  static constexpr std::uint8_t kResult = 16;

  // Fails for every declared type without a table and every declaration without a row; defines a script
  // function per row, builds, then runs the rows in table order with their checks. `ready` runs after
  // the build, before the first row.
  void runTables(const Imports& imports, const std::vector<Table>& tables, const std::function<void()>& ready = [] {}) {
    for (const auto& [type, declarations] : imports) {
      if (std::ranges::none_of(tables, [&](const Table& table) { return table.type == type; })) {
        ADD_FAILURE() << type << " has no table";
      }
    }
    std::vector<std::vector<std::string>> names;
    int n = 0;
    for (const Table& table : tables) {
      for (const std::string& declaration : membersWithoutRow(imports, table)) {
        ADD_FAILURE() << table.type << " has no row for " << declaration;
      }
      names.emplace_back();
      for (const Member& row : table.rows) names.back().push_back(defineRow(table.type, row, n++));
    }
    this->vmtest::ScriptVmTest::build(256);
    ready();
    for (std::size_t t = 0; t < tables.size(); ++t) {
      for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
        const Member& row = tables[t].rows[r];
        SCOPED_TRACE(tables[t].type + "." + row.declaration + " (row " + std::to_string(r) + ")");
        row.before();
        Probe::get() = {};
        this->start(names[t][r]);
        if (!isStatic(row.declaration)) this->runner->pushPointer(tables[t].self());
        for (const Arg& arg : row.args) {
          if (arg.kind == Arg::kObject) this->runner->pushPointer(arg.object());
        }
        this->runner->run();
        EXPECT_TRUE(this->runner->isFinished());
        for (const std::string& text : this->reportTexts()) ADD_FAILURE() << text;
        this->reportTexts().clear();
        row.check(Probe::get());
      }
    }
  }

private:
  static bool isStatic(const std::string& declaration) {
    return declaration.find(" New(") != std::string::npos || declaration.find(" Delete(") != std::string::npos;
  }
  static bool isStruct(const std::string& result) {
    return result == "Zem.Vector2" || result == "Cocos2d.Vec2" || result == "Util.Decimal";
  }

  // "void rowN(object...)": the object in r0 (none for "New" and "Delete"), object arguments after it.
  std::string defineRow(const std::string& type, const Member& row, int n) {
    std::size_t from = 0;
    if (row.declaration.starts_with("const ")) from = 6;
    const std::string result = row.declaration.substr(from, row.declaration.find(' ', from) - from);
    const bool self = !isStatic(row.declaration);
    std::string parameters = self ? "object" : "";
    std::uint8_t nextObject = self ? 1 : 0;
    Script s(this->module, this->pool);
    std::vector<std::uint8_t> slots;
    if (result != "void") slots.push_back(isStruct(result) ? kResult : Script::kKeep);
    if (isStruct(result)) s.alloc(kResult, result);
    if (self) slots.push_back(0);
    std::uint8_t local = 8;
    for (const Arg& arg : row.args) {
      std::uint8_t reg = local++;
      switch (arg.kind) {
        case Arg::kInt: s.loadInt(reg, arg.i); break;
        case Arg::kFloat: s.loadFloat(reg, arg.x); break;
        case Arg::kBool: s.loadBool(reg, arg.i != 0); break;
        case Arg::kText: s.loadText(reg, arg.text); break;
        case Arg::kVector:
        case Arg::kVec2: {
          const std::string vector = arg.kind == Arg::kVector ? "Zem.Vector2" : "Cocos2d.Vec2";
          s.alloc(reg, vector).loadFloat(30, arg.x).loadFloat(31, arg.y);
          s.call(kWindow, vector, "void this(float,float)", {reg, 30, 31});
          break;
        }
        case Arg::kDecimal:
          s.alloc(reg, "Util.Decimal").loadInt(30, arg.i);
          s.call(kWindow, "Util.Decimal", "void setTenfoldValue(int)", {reg, 30});
          break;
        case Arg::kObject:
          parameters += parameters.empty() ? "object" : ",object";
          reg = nextObject++;
          break;
      }
      slots.push_back(reg);
    }
    std::uint8_t at = kWindow;
    for (std::uint8_t slot : slots) {
      if (slot != Script::kKeep) s.move(at, slot);
      ++at;
    }
    s.call(kWindow, type, row.declaration);
    if (result == "bool") {
      s.out(kWindow + 1, "void b(bool)", kWindow);
    } else if (result == "int") {
      s.out(kWindow + 1, "void i(int)", kWindow);
    } else if (result == "float") {
      s.out(kWindow + 1, "void f(float)", kWindow);
    } else if (result == "string") {
      s.out(kWindow + 1, "void s(string)", kWindow);
    } else if (result == "Util.Decimal") {
      s.call(kWindow, "Util.Decimal", "int tenfoldValue()const", {Script::kKeep, kResult});
      s.out(kWindow + 1, "void i(int)", kWindow);
    } else if (isStruct(result)) {
      s.out(kWindow, "void v(const ref Zem.Vector2)", kResult);
    } else if (result != "void") {
      s.out(kWindow + 1, "void p(object)", kWindow);
    }
    s.ret();
    return this->define("void row" + std::to_string(n) + "(" + parameters + ")", s.code, 40, talatest::kExport);
  }
};

}  // namespace gametest::rawptr

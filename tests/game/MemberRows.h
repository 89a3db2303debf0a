#pragma once

// A namespace's script members as rows: the arguments a member is called with and the same call made
// natively. Each row becomes a script function that fetches its object from a "T.Stage" accessor, calls
// the member as compiled scripts do and hands the answer to the probe. A table runs every row on each of
// its stages (objects set up so that neighbouring members answer or act differently), once through the
// VM and once natively, and compares the answers and what the stage shows afterwards. It also checks
// that the stages tell every two members of one shape apart: a declaration bound to its neighbour's
// native fails a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "BindScriptFixture.h"
#include "math/Vec2.h"
#include "talavm/NameHash.h"

namespace gametest::rows {

using Arg = std::variant<std::int32_t, bool, float, std::string, cocos2d::Vec2>;
using Args = std::vector<Arg>;
// What a member answers: nothing, a value, or the object a "New" made.
using Answer = std::variant<std::monostate, std::int32_t, bool, float, cocos2d::Vec2, const void*>;

template <class Stage>
struct Row {
  std::string type;
  std::string declaration;
  Args args;
  std::function<Answer(Stage&, const Args&)> native;
};

// A stage has
//   std::string observe()                    what the test looks at after a call;
//   void took(const Row&, const Answer&)    bookkeeping after a call (an object made or deleted).
template <class Stage>
struct Table {
  std::vector<Row<Stage>> rows;
  int stages = 1;
  std::function<std::unique_ptr<Stage>(int stage)> make;
  // Two declarations of one shape are alike when they differ only in these type names.
  std::vector<std::pair<std::string, std::string>> sameShape;
};

// "bool isSeOn()const" -> "isSeOn".
inline std::string memberName(const std::string& declaration) {
  const std::string key = talavm::declarationKeyText(declaration.c_str());
  return key.substr(0, key.find('('));
}

// "const Cocos2d.Vec2 position()const" -> "const Cocos2d.Vec2".
inline std::string resultOf(const std::string& declaration) {
  const std::size_t key = static_cast<std::size_t>(talavm::declarationKeyText(declaration.c_str()) - declaration.c_str());
  return declaration.substr(0, key == 0 ? 0 : key - 1);
}

inline std::string describe(const Answer& answer) {
  char text[64];
  if (const auto* i = std::get_if<std::int32_t>(&answer)) return "int " + std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&answer)) return *b ? "true" : "false";
  if (const auto* f = std::get_if<float>(&answer)) {
    std::snprintf(text, sizeof text, "float %.9g", *f);
    return text;
  }
  if (const auto* v = std::get_if<cocos2d::Vec2>(&answer)) {
    std::snprintf(text, sizeof text, "vec2 (%.9g, %.9g)", v->x, v->y);
    return text;
  }
  if (std::holds_alternative<const void*>(answer)) return std::get<const void*>(answer) ? "object" : "null";
  return "nothing";
}

// A row's script function: the object in r1 (for all but "New") from "<type> <accessor>()" of
// "T.Stage", the arguments from r2 on, the call, the answer to the probe.
inline void writeCall(Script& s, const std::string& type, const std::string& declaration, const Args& args,
                      const std::string& accessor) {
  constexpr std::uint8_t K = Script::kKeep;
  constexpr std::uint8_t W = 24;
  const std::string result = resultOf(declaration);
  const bool structResult = result == "const Cocos2d.Vec2";
  std::vector<std::uint8_t> slots;
  if (structResult) {
    s.alloc(9, "Cocos2d.Vec2");
    slots.push_back(9);
  } else if (result != "void") {
    slots.push_back(K);
  }
  // Instance members and "Delete" take the object first.
  if (memberName(declaration) != "New") {
    s.call(W, "T.Stage", type + " " + accessor + "()", {K}).move(1, W);
    slots.push_back(1);
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto r = static_cast<std::uint8_t>(2 + i);
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) s.loadInt(r, value);
          if constexpr (std::is_same_v<T, bool>) s.loadBool(r, value);
          if constexpr (std::is_same_v<T, float>) s.loadFloat(r, value);
          if constexpr (std::is_same_v<T, std::string>) s.loadText(r, value);
          if constexpr (std::is_same_v<T, cocos2d::Vec2>) {
            s.alloc(r, "Cocos2d.Vec2").loadFloat(20, value.x).loadFloat(21, value.y);
            s.call(W, "Cocos2d.Vec2", "void this(float,float)", {r, 20, 21});
          }
        },
        args[i]);
    slots.push_back(r);
  }
  std::uint8_t at = W;
  for (std::uint8_t from : slots) {
    if (from != K) s.move(at, from);
    ++at;
  }
  s.call(W, type, declaration);
  if (structResult) {
    s.loadField(20, 9, "Cocos2d.Vec2.x").out(W, "void f(float)", 20);
    s.loadField(20, 9, "Cocos2d.Vec2.y").out(W, "void f(float)", 20);
  } else if (result == "bool") {
    s.out(W + 1, "void b(bool)", W);
  } else if (result == "float") {
    s.out(W + 1, "void f(float)", W);
  } else if (result == "int" || result == "Save.LangKind") {
    s.out(W + 1, "void i(int)", W);
  } else if (result != "void") {
    s.out(W + 1, "void p(object)", W);
  }
  s.ret();
}

// What the probe received from a row's function, read by the declaration's result.
inline Answer probedAnswer(const std::string& declaration) {
  const Probe& p = Probe::get();
  const std::string result = resultOf(declaration);
  if (result == "void") return {};
  if (result == "const Cocos2d.Vec2")
    return p.floats.size() == 2 ? Answer(cocos2d::Vec2(p.floats[0], p.floats[1])) : Answer();
  if (result == "bool") return p.bools.size() == 1 ? Answer(static_cast<bool>(p.bools[0])) : Answer();
  if (result == "float") return p.floats.size() == 1 ? Answer(p.floats[0]) : Answer();
  if (result == "int" || result == "Save.LangKind") return p.ints.size() == 1 ? Answer(p.ints[0]) : Answer();
  return p.pointers.size() == 1 ? Answer(p.pointers[0]) : Answer();
}

class MemberRowsTest : public BindScriptTest {
 protected:
  // Writes every row's function and builds the module; `accessor` names the "T.Stage" member that
  // hands out the object of a type.
  template <class Stage>
  void writeRows(const Table<Stage>& table, const std::function<std::string(const std::string&)>& accessor) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const Row<Stage>& row = table.rows[i];
      Script s = script();
      writeCall(s, row.type, row.declaration, row.args, accessor(row.type));
      names_.push_back(function("row" + std::to_string(i), s));
    }
    build();
  }

  // Every declared member of `types` has exactly one row, and every row names a declared member.
  template <class Stage>
  static void expectOneRowPerMember(const std::vector<TypeInterface>& types, const Table<Stage>& table) {
    std::vector<std::string> declared;
    for (const TypeInterface& type : types)
      for (const std::string& member : type.members) declared.push_back(type.name + " " + member);
    std::vector<std::string> covered;
    for (const Row<Stage>& row : table.rows) covered.push_back(row.type + " " + row.declaration);
    for (const std::string& member : declared)
      EXPECT_EQ(std::count(covered.begin(), covered.end(), member), 1) << "rows for " << member;
    for (const std::string& member : covered)
      EXPECT_NE(std::find(declared.begin(), declared.end(), member), declared.end())
          << "undeclared " << member;
  }

  // Runs every row on every stage through the VM and natively; `enter` makes a stage the one that the
  // "T.Stage" accessors hand out.
  template <class Stage>
  void checkRows(const Table<Stage>& table, const std::function<void(Stage*)>& enter) {
    expected_.assign(table.rows.size(), std::vector<std::string>(static_cast<std::size_t>(table.stages)));
    for (int stage = 0; stage < table.stages; ++stage) {
      for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Row<Stage>& row = table.rows[i];
        SCOPED_TRACE(row.type + " " + row.declaration + ", stage " + std::to_string(stage));
        const std::string native = nativeOutcome(table, row, row.args, stage);
        std::string vm;
        {
          auto subject = table.make(stage);
          enter(subject.get());
          Probe::get() = {};
          start(names_[i]);
          runner->run();
          EXPECT_TRUE(runner->isFinished());
          for (const std::string& report : reportTexts()) ADD_FAILURE() << report;
          const Answer answer = probedAnswer(row.declaration);
          subject->took(row, answer);
          vm = describe(answer) + "\n" + subject->observe();
          enter(nullptr);
        }
        EXPECT_EQ(vm, native);
        expected_[i][static_cast<std::size_t>(stage)] = native;
      }
    }
    expectNeighboursToldApart(table);
  }

 private:
  template <class Stage>
  static std::string nativeOutcome(const Table<Stage>& table, const Row<Stage>& row, const Args& args,
                                   int stage) {
    auto subject = table.make(stage);
    const Answer answer = row.native(*subject, args);
    subject->took(row, answer);
    return describe(answer) + "\n" + subject->observe();
  }

  template <class Stage>
  static std::string shapeOf(const Table<Stage>& table, const std::string& declaration) {
    std::string shape = resultOf(declaration) + " " + declaration.substr(declaration.find('('));
    for (const auto& [from, to] : table.sameShape)
      for (std::size_t at = shape.find(from); at != std::string::npos; at = shape.find(from, at + to.size()))
        shape.replace(at, from.size(), to);
    return shape;
  }

  // Member a bound to b's native answers b's call with a's arguments: some stage must show that apart
  // from a's own call.
  template <class Stage>
  void expectNeighboursToldApart(const Table<Stage>& table) {
    const std::size_t n = table.rows.size();
    std::vector<std::vector<int>> toldApart(n, std::vector<int>(n, 0));
    for (int stage = 0; stage < table.stages; ++stage) {
      for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
          const Row<Stage>& row = table.rows[a];
          const Row<Stage>& other = table.rows[b];
          if (a == b || toldApart[a][b] || other.type != row.type ||
              shapeOf(table, other.declaration) != shapeOf(table, row.declaration))
            continue;
          toldApart[a][b] =
              nativeOutcome(table, other, row.args, stage) != expected_[a][static_cast<std::size_t>(stage)];
        }
      }
    }
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = 0; b < n; ++b) {
        const Row<Stage>& row = table.rows[a];
        const Row<Stage>& other = table.rows[b];
        if (a == b || other.type != row.type ||
            shapeOf(table, other.declaration) != shapeOf(table, row.declaration))
          continue;
        EXPECT_TRUE(toldApart[a][b]) << row.type << ": no stage tells \"" << row.declaration
                                     << "\" bound to \"" << other.declaration << "\"";
      }
    }
  }

  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> expected_;
};

}  // namespace gametest::rows

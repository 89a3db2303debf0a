#pragma once

// The script-facing interface of one registered type as compiled archives link against it, and the
// check of a registered type against it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "talavm/NameHash.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"

namespace gametest {

// Members one native class may register, as the scene host sets it.
inline constexpr std::uint32_t kHostMethodsPerClass = 140;

struct TypeInterface {
  std::string name;
  std::uint32_t kind;  // 4 value struct, 5 raw pointer, 8 holder of statics
  std::int64_t size;   // the type-size entry; -1 for holders, which have none
  std::vector<std::pair<std::string, std::uint64_t>> fields;
  std::vector<std::string> members;  // instance members, then statics
};

/** Checks a registered type against its expected interface: name, kind, size entry, field offsets and
    every member in order. */
inline void expectTypeInterface(talavm::VMCore& core, const talavm::VMObjectType& type,
                                const TypeInterface& want) {
  SCOPED_TRACE(want.name);
  ASSERT_EQ(std::string(type.name), want.name);
  EXPECT_EQ(type.kind, want.kind);
  const auto* size = core.typeSizes().find(talavm::nameHash(want.name.c_str()));
  if (want.size < 0) {
    EXPECT_EQ(size, nullptr);
  } else {
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value, static_cast<std::uint64_t>(want.size));
  }
  for (const auto& [field, offset] : want.fields) {
    const auto* entry = core.memberOffsets().find(talavm::memberHash(want.name.c_str(), field.c_str()));
    ASSERT_NE(entry, nullptr) << field;
    EXPECT_EQ(entry->value, offset) << field;
  }
  std::vector<std::string> members;
  for (std::uint32_t m = 0; m < type.functionCount; ++m) members.emplace_back(type.functions[m]->name);
  EXPECT_EQ(members, want.members);
}

}  // namespace gametest

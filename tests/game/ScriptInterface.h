#pragma once

// The script-facing interface of the namespaces as compiled archives link against it: every type,
// field and member declaration, in registration order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

struct TypeInterface {
  std::string name;
  std::uint32_t kind;  // 4 value struct, 5 raw pointer, 8 holder of statics
  std::int64_t size;   // the type-size entry; -1 for holders, which have none
  std::vector<std::pair<std::string, std::uint64_t>> fields;
  std::vector<std::string> members;  // instance members, then statics
};

const std::vector<TypeInterface>& zemInterface();
const std::vector<TypeInterface>& utilInterface();
const std::vector<TypeInterface>& cocos2dInterface();

}  // namespace gametest

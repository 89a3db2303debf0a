#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace talavm {

class VMFunction;

// The functions last found by full name, so that a name looked up every frame (a scene host's update
// entry) skips its hash and the map. An entry answers only for the same text and only while the
// function map has the version it was found under: any insert, a link that adds modules included,
// leaves every entry unused. Entries are placed by the text's address and checked by its content, so
// a buffer reused for another name never answers with the old one's function.
class VMFunctionNameCache {
public:
  static constexpr std::size_t kEntries = 8;
  static constexpr std::size_t kNameRoom = 64;  // longer names are not kept

  // The function kept for `name` under `version`, or null.
  VMFunction* find(const char* name, std::uint64_t version) const {
    const Entry& entry = entries_[slotOf(name)];
    if (!entry.function || entry.version != version || std::strcmp(entry.name, name) != 0) return nullptr;
    return entry.function;
  }
  // Keeps a function found for `name` under `version`.
  void remember(const char* name, VMFunction* function, std::uint64_t version);

private:
  struct Entry {
    VMFunction* function = nullptr;  // null: unused
    std::uint64_t version = 0;
    char name[kNameRoom] = {};
  };
  // The top three bits of the text's address, mixed.
  static std::size_t slotOf(const char* name) {
    static_assert(kEntries == 8);
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 61);
  }

  Entry entries_[kEntries];
};

}  // namespace talavm

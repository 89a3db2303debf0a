#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace talavm {

class VMCallContext;

// "Tala.FixedWString": a 128-byte value struct holding at most 63 UTF-16 units and their terminator.
// A longer source is cut at 63 units.
struct FixedWString {
  static constexpr std::size_t kCapacity = 64;

  FixedWString() : text{} {}
  // "void this(wstring)": all 128 bytes cleared, then the units copied with their terminator.
  explicit FixedWString(const char16_t* source);

  bool equals(const FixedWString& other) const;
  bool equalsText(const char16_t* other) const;
  std::int32_t length() const;
  const char16_t* readPtr() const { return text; }
  // "FromFormat(wstring,...)": wide formats produce no text, so the caller's storage (slot 0)
  // receives an empty FixedWString.
  static void fromFormat(VMCallContext* context);

  char16_t text[kCapacity];
};

static_assert(sizeof(FixedWString) == 128 && std::is_trivially_copyable_v<FixedWString>);

}  // namespace talavm

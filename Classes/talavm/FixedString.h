#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace talavm {

class VMCallContext;

// "Tala.FixedString": a 128-byte value struct holding at most 127 characters and their terminator.
// A text that does not fit is refused whole, with a level-1 report, and the struct stays as it was.
struct FixedString {
  static constexpr std::size_t kCapacity = 128;

  FixedString() : text{} {}
  // "void this(string)": all 128 bytes cleared, then the guarded append.
  FixedString(const char* source, VMCallContext* context);

  bool equals(const FixedString& other) const;
  bool equalsText(const char* other) const;
  std::int32_t length() const;
  const char* readPtr() const { return text; }
  bool startsWith(const FixedString& pattern) const;
  bool startsWithText(const char* pattern) const;
  bool endsWith(const FixedString& pattern) const;
  bool endsWithText(const char* pattern) const;
  std::int32_t find(const FixedString& pattern) const;
  std::int32_t findText(const char* pattern) const;
  // At most `count` characters from `index` (all of them for a negative count); an index outside
  // the text is clamped to it.
  FixedString substr(std::int32_t index) const { return substrCount(index, -1); }
  FixedString substrCount(std::int32_t index, std::int32_t count) const;
  void append(const char* source, VMCallContext* context) { appendGuarded(source, context); }
  // "appendFormat(string,...)": `this` in slot 0, the format in slot 1, arguments from slot 2.
  void appendFormat(VMCallContext* context);
  // "FromFormat(string,...)": the caller's storage in slot 0, the format in slot 1, arguments from 2.
  static void fromFormat(VMCallContext* context);

  // Appends the whole text when it fits; otherwise reports and changes nothing.
  bool appendGuarded(const char* source, VMCallContext* context);

  char text[kCapacity];
};

static_assert(sizeof(FixedString) == 128 && std::is_trivially_copyable_v<FixedString>);

}  // namespace talavm

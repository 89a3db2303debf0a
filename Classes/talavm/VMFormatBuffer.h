#pragma once

#include <cstdint>

namespace talavm {

class VMCallContext;

// The printf-style engine behind the "FromFormat" and "appendFormat" members. Arguments come one
// register slot each, from `argumentSlot` on, read only as the conversions say: d i (int), u o x X
// (unsigned), e E f F (float, widened), s (text), p (pointer), b (bit 0 as "true" or "false"). Any
// other conversion character vanishes with its specification and takes no argument.
//
// The output never passes its buffer (383 characters and the terminator); a repeated flag is
// written once, so a specification always fits its own 16-character buffer; a format that ends
// inside a specification ends there; a null text prints as "(null)"; slots past the end of the
// runner's registers read as 0.
struct VMFormatBuffer {
  static constexpr std::int32_t kCapacity = 384;
  static constexpr std::int32_t kSpecCapacity = 16;

  explicit VMFormatBuffer(const char* format) : formatText(format) {}

  // Formats into `text`, NUL-terminated; a null format gives the empty text.
  void format(VMCallContext* context);
  // Appends one character while there is room.
  void put(char c);

  const char* formatText;
  char text[kCapacity];  // written up to `length`, then terminated
  std::int32_t length = 0;
  std::int32_t argumentSlot = 0;

private:
  // Reads one specification at `cursor` (on the "%") into `spec`; answers the character behind it,
  // or null when the format ends inside it. `specLength` gets the specification's length.
  const char* parseSpec(const char* cursor, char* spec, std::int32_t* specLength) const;
  void convert(VMCallContext* context, const char* spec, std::int32_t specLength);
  // Appends `count` characters, cut at the buffer's room as snprintf cuts them.
  void append(const char* source, std::int32_t count);
  void appendDecimal(std::uint32_t magnitude, bool negative);
  std::uint64_t nextArgument(VMCallContext* context);
  // Appends what snprintf made of one argument, cut at the buffer's room.
  template <class T>
  void print(const char* spec, T value);
};

}  // namespace talavm

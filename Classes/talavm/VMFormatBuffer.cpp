#include "talavm/VMFormatBuffer.h"

#include <cstdio>
#include <cstring>

#include "talavm/CString.h"
#include "talavm/VMCallContext.h"

namespace talavm {

namespace {

constexpr char kFlags[] = "-+ #0";
// Characters a conversion may hold: the last place of the buffer keeps the final terminator.
constexpr std::int32_t kTextLimit = VMFormatBuffer::kCapacity - 1;

bool isFlag(char c) { return c != '\0' && std::strchr(kFlags, c) != nullptr; }

}  // namespace

void VMFormatBuffer::put(char c) {
  if (length < kTextLimit) text[length++] = c;
}

const char* VMFormatBuffer::parseSpec(const char* cursor, char* spec) const {
  std::int32_t n = 0;
  spec[n++] = *cursor++;
  // printf reads a repeated flag as one: keeping one of each bounds the specification.
  for (; isFlag(*cursor); ++cursor) {
    if (!std::memchr(spec + 1, *cursor, static_cast<std::size_t>(n - 1))) spec[n++] = *cursor;
  }
  for (int digits = 0; digits < 2 && isDigit(static_cast<unsigned char>(*cursor)); ++digits) spec[n++] = *cursor++;
  if (*cursor == '.') {
    spec[n++] = *cursor++;
    for (int digits = 0; digits < 2 && isDigit(static_cast<unsigned char>(*cursor)); ++digits) spec[n++] = *cursor++;
  }
  if (*cursor == '\0') return nullptr;
  spec[n++] = *cursor++;
  return cursor;
}

std::uint64_t VMFormatBuffer::nextArgument(VMCallContext* context) {
  const VMRunner* runner = context->runner();
  const VMRegister* slot = context->reg(static_cast<std::uint32_t>(argumentSlot++));
  // Conversions beyond the arguments read the slots behind them, never past the register stack.
  return slot < runner->stackSlot(runner->registerCount()) ? slot->bits : 0;
}

template <class T>
void VMFormatBuffer::print(const char* spec, T value) {
  const std::int32_t room = kTextLimit - length;
  if (room <= 0) return;
  const int written = std::snprintf(text + length, static_cast<std::size_t>(room), spec, value);
  if (written > 0) length += written < room ? written : room - 1;
}

void VMFormatBuffer::convert(VMCallContext* context, const char* spec) {
  const std::size_t specLength = std::strlen(spec);
  switch (spec[specLength - 1]) {
    case 'd':
    case 'i': print(spec, static_cast<int>(static_cast<std::uint32_t>(nextArgument(context)))); break;
    case 'u':
    case 'o':
    case 'x':
    case 'X': print(spec, static_cast<unsigned>(nextArgument(context))); break;
    case 'e':
    case 'E':
    case 'f':
    case 'F': {
      VMRegister slot{nextArgument(context)};
      print(spec, static_cast<double>(slot.asFloat()));
      break;
    }
    case 's': {
      const char* argument = VMRegister{nextArgument(context)}.asPointer<const char>();
      print(spec, argument ? argument : "(null)");
      break;
    }
    case 'p': print(spec, VMRegister{nextArgument(context)}.asPointer<void>()); break;
    case 'b': print("%s", (nextArgument(context) & 1) ? "true" : "false"); break;
    default: break;  // not a conversion of this engine: dropped, no argument taken
  }
}

void VMFormatBuffer::format(VMCallContext* context) {
  const char* cursor = formatText ? formatText : "";
  while (*cursor != '\0') {
    if (*cursor != '%') {
      put(*cursor++);
    } else if (cursor[1] == '%') {
      put('%');
      cursor += 2;
    } else {
      char spec[kSpecCapacity] = {};
      cursor = parseSpec(cursor, spec);
      if (!cursor) break;
      convert(context, spec);
    }
  }
  text[length] = '\0';
}

}  // namespace talavm

/*
 * Expands a printf-style format into the fixed text buffer, one character or one conversion at a
 * time. format copies plain characters through put, folds "%%" into one "%", and for any other "%"
 * lets parseSpec copy a shortened specification; convert then reads the next argument slot through
 * nextArgument and writes the value. Bare %d %i %u %s are written by hand through appendDecimal
 * and append, and every other specification goes to snprintf through print. All writers share
 * length and stop at kTextLimit, so format can always terminate at text[length].
 */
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

// The NUL test is needed because strchr also finds the terminator of kFlags, so '\0' would
// otherwise count as a flag.
bool isFlag(char c) { return c != '\0' && std::strchr(kFlags, c) != nullptr; }

}  // namespace

void VMFormatBuffer::put(char c) {
  if (length < kTextLimit) text[length++] = c;
}

const char* VMFormatBuffer::parseSpec(const char* cursor, char* spec, std::int32_t* specLength) const {
  std::int32_t n = 0;
  spec[n++] = *cursor++;
  // printf reads a repeated flag as one: keeping one of each bounds the specification.
  for (; isFlag(*cursor); ++cursor) {
    // Only the flags kept so far, spec[1] to spec[n-1], are searched, so "%--05d" keeps "%-05d".
    if (!std::memchr(spec + 1, *cursor, static_cast<std::size_t>(n - 1))) spec[n++] = *cursor;
  }
  // Width and precision take at most two digits each. "%123d" ends as "%123" with '3' as its
  // conversion, which convert drops, and the 'd' is then copied as plain text.
  for (int digits = 0; digits < 2 && isDigit(static_cast<unsigned char>(*cursor)); ++digits) spec[n++] = *cursor++;
  if (*cursor == '.') {
    spec[n++] = *cursor++;
    for (int digits = 0; digits < 2 && isDigit(static_cast<unsigned char>(*cursor)); ++digits) spec[n++] = *cursor++;
  }
  // A format ending here, as in a trailing "%", makes format stop without converting.
  if (*cursor == '\0') return nullptr;
  spec[n++] = *cursor++;
  *specLength = n;
  return cursor;
}

std::uint64_t VMFormatBuffer::nextArgument(VMCallContext* context) {
  const VMRunner* runner = context->runner();
  // argumentSlot advances once for each conversion that reads an argument, even when the slot lies
  // past the registers.
  const VMRegister* slot = context->reg(static_cast<std::uint32_t>(argumentSlot++));
  // Conversions beyond the arguments read the slots behind them, never past the register stack.
  return slot < runner->stackSlot(runner->registerCount()) ? slot->bits : 0;
}

template <class T>
void VMFormatBuffer::print(const char* spec, T value) {
  const std::int32_t room = kTextLimit - length;
  if (room <= 0) return;
  const int written = std::snprintf(text + length, static_cast<std::size_t>(room), spec, value);
  // snprintf answers the length it wanted. For example, with room 5, "%6d" of 123456 answers 6, so
  // length grows by 4, the characters stored before its terminator.
  if (written > 0) length += written < room ? written : room - 1;
}

void VMFormatBuffer::append(const char* source, std::int32_t count) {
  const std::int32_t room = kTextLimit - length;
  if (room <= 0) return;
  // What snprintf keeps of a text that does not fit: the room less its terminator.
  const std::int32_t kept = count < room ? count : room - 1;
  std::memcpy(text + length, source, static_cast<std::size_t>(kept));
  length += kept;
}

void VMFormatBuffer::appendDecimal(std::uint32_t magnitude, bool negative) {
  // Twelve places hold the ten digits of a 32-bit value plus the sign.
  char digits[12];
  char* end = digits + sizeof digits;
  char* cursor = end;
  do {
    *--cursor = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--cursor = '-';
  append(cursor, static_cast<std::int32_t>(end - cursor));
}

void VMFormatBuffer::convert(VMCallContext* context, const char* spec, std::int32_t specLength) {
  const char conversion = spec[specLength - 1];
  // The bare conversions are written here, with the bytes snprintf would give; the rest go to it.
  if (specLength == 2) {
    switch (conversion) {
      case 'd':
      case 'i': {
        const std::uint32_t bits = static_cast<std::uint32_t>(nextArgument(context));
        const bool negative = (bits >> 31) != 0;
        // 0u - bits gives the magnitude in unsigned arithmetic, so bits 0x80000000 give 2147483648
        // and "-2147483648" without signed overflow.
        appendDecimal(negative ? 0u - bits : bits, negative);
        return;
      }
      case 'u': appendDecimal(static_cast<std::uint32_t>(nextArgument(context)), false); return;
      case 's': {
        const char* argument = VMRegister{nextArgument(context)}.asPointer<const char>();
        if (!argument) argument = "(null)";
        // strnlen stops at kCapacity characters, and append then cuts to the room left.
        append(argument, static_cast<std::int32_t>(::strnlen(argument, kCapacity)));
        return;
      }
      default: break;
    }
  }
  switch (conversion) {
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
    // The flags and width of %b are ignored; only bit 0 of the slot is read.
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
      std::int32_t specLength = 0;
      cursor = parseSpec(cursor, spec, &specLength);
      if (!cursor) break;
      convert(context, spec, specLength);
    }
  }
  // length never passes kTextLimit, so the terminator stays inside text.
  text[length] = '\0';
}

}  // namespace talavm

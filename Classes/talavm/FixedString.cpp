/*
 * Implements FixedString's operations over its 128-byte text array. Every write goes through
 * appendGuarded, which measures the incoming text against the room strRoom reports and either
 * appends it whole or reports at kMessageError and leaves the text unchanged. The constructor,
 * append, appendFormat and fromFormat all funnel into it. The queries hand the array to the
 * CString and TextSearch helpers. The two format entry points first run a VMFormatBuffer over the
 * call context's slots and then append its text.
 */
#include "talavm/FixedString.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/TextSearch.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMFormatBuffer.h"

namespace talavm {

FixedString::FixedString(const char* source, VMCallContext* context) : text{} { appendGuarded(source, context); }

bool FixedString::appendGuarded(const char* source, VMCallContext* context) {
  source = textOrEmpty(source);
  // The whole source is measured before anything is copied, so an overlong text is refused
  // entirely rather than cut. The report quotes both the current text and the refused one.
  if (static_cast<std::int64_t>(std::strlen(source)) > strRoom(text, kCapacity)) {
    reportError(kMessageError,
                formatMessage("Tala.FixedString: Over string length \"%s\" <- \"%s\"", text, source).c_str(),
                context->messageContext());
    return false;
  }
  strAppendBounded(text, source, kCapacity);
  return true;
}

// equalsText passes a null pointer through textOrEmpty, but the Text variants of startsWith,
// endsWith and find hand their pattern to TextSearch unchanged.
bool FixedString::equals(const FixedString& other) const { return strCompare(text, other.text) == 0; }

bool FixedString::equalsText(const char* other) const { return strCompare(text, textOrEmpty(other)) == 0; }

std::int32_t FixedString::length() const { return static_cast<std::int32_t>(strLength(text)); }

bool FixedString::startsWith(const FixedString& pattern) const { return textStartsWith(text, pattern.text); }
bool FixedString::startsWithText(const char* pattern) const { return textStartsWith(text, pattern); }
bool FixedString::endsWith(const FixedString& pattern) const { return textEndsWith(text, pattern.text); }
bool FixedString::endsWithText(const char* pattern) const { return textEndsWith(text, pattern); }
std::int32_t FixedString::find(const FixedString& pattern) const { return textFind(text, pattern.text); }
std::int32_t FixedString::findText(const char* pattern) const { return textFind(text, pattern); }

// The index is clamped into 0 to size, and a negative or too large count becomes the rest. For
// "hello" with index 1 and count 3: size 5, rest 4, count stays 3, and the result is "ell". With
// index 9 and count 2, the index becomes 5 and the count 0, giving "".
FixedString FixedString::substrCount(std::int32_t index, std::int32_t count) const {
  const std::int32_t size = length();
  if (index < 0) index = 0;
  if (index > size) index = size;
  const std::int32_t rest = size - index;
  if (count < 0 || count > rest) count = rest;
  FixedString result;
  // The whole text is copied first; the loop then overwrites the front with the chosen characters,
  // and the terminator written at count ends the result there.
  strCopyBounded(result.text, text, kCapacity);
  for (std::int32_t i = 0; i < count; ++i) result.text[i] = text[index + i];
  result.text[count] = '\0';
  return result;
}

// The format string is in slot 1 and its arguments start at slot 2. The formatted text then takes
// the guarded append, so an overlong result is reported and leaves `this` unchanged.
void FixedString::appendFormat(VMCallContext* context) {
  VMFormatBuffer buffer(context->argString(1));
  buffer.argumentSlot = 2;
  buffer.format(context);
  appendGuarded(buffer.text, context);
}

// Builds the value in a local and copies it into the caller's slot 0 storage. With no result
// storage, formatting and any overflow report still happen, but nothing is written.
void FixedString::fromFormat(VMCallContext* context) {
  VMFormatBuffer buffer(context->argString(1));
  buffer.argumentSlot = 2;
  buffer.format(context);
  FixedString result;
  result.appendGuarded(buffer.text, context);
  if (void* storage = context->resultStorage()) std::memcpy(storage, &result, sizeof result);
}

}  // namespace talavm

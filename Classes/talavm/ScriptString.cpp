/*
 * Implements the native side of script strings. Each String points at NUL-terminated text in its
 * own opaque collected block, which copyText makes. Equality and length read through readPtr, so
 * an unset pointer compares as empty text. The prefix and suffix checks pass the raw text_ to the
 * search helpers. fromFormat formats into a buffer, allocates the String object, and keeps it
 * disabled in the VM while the text block, whose allocation may collect, is allocated and
 * attached.
 */
#include "talavm/ScriptString.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/TextSearch.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMFormatBuffer.h"
#include "talavm/VMGcHeap.h"

namespace talavm {

namespace {

const String* stringOf(VMObjectRef object) { return static_cast<const String*>(object.get()); }

}  // namespace

const char* String::copyText(VMCallContext* context, const char* source) {
  source = textOrEmpty(source);
  // The count includes the terminating NUL and is widened to 64 bits before the +1: "hello" needs
  // 5 + 1 = 6 bytes.
  const std::uint64_t bytes = std::uint64_t{strLength(source)} + 1;
  // Allocated with no type and the opaque flag, so the collector keeps the block as raw bytes
  // rather than an object with members.
  auto* block = static_cast<char*>(gcAllocFor(context, bytes, nullptr, kObjectOpaque));
  if (block) std::memcpy(block, source, bytes);
  return block;
}

void String::construct(const char* source, VMCallContext* context) {
  if (const char* copy = copyText(context, source)) text_ = copy;
}

bool String::equals(VMObjectRef other) const {
  // A null reference is unequal even to an empty String, while a String with unset text equals one
  // whose text is "".
  return other.isValid() && strCompare(readPtr(), stringOf(other)->readPtr()) == 0;
}

bool String::equalsText(const char* other) const { return strCompare(readPtr(), textOrEmpty(other)) == 0; }

std::int32_t String::length() const { return static_cast<std::int32_t>(strLength(readPtr())); }

const char* String::readPtr() const { return textOrEmpty(text_); }

bool String::startsWith(VMObjectRef pattern) const {
  return pattern.isValid() && textStartsWith(text_, stringOf(pattern)->text_);
}

bool String::startsWithText(const char* pattern) const { return textStartsWith(text_, pattern); }

bool String::endsWith(VMObjectRef pattern) const {
  return pattern.isValid() && textEndsWith(text_, stringOf(pattern)->text_);
}

bool String::endsWithText(const char* pattern) const { return textEndsWith(text_, pattern); }

void String::fromFormat(VMCallContext* context) {
  // The buffer owns the formatted text, and copyText reads buffer.text later, so the buffer stays
  // in scope to the end of the call.
  VMFormatBuffer buffer(context->argString(1));
  buffer.argumentSlot = 2;
  buffer.format(context);
  VMCore* vm = context->runner()->vm();
  auto* string = static_cast<String*>(gcAllocFor(context, sizeof(String), vm->builtinType(kBuiltinString), 0));
  if (!string) return;
  // The text allocation may collect.
  vm->disableObject(string);
  if (const char* copy = copyText(context, buffer.text)) {
    string->text_ = copy;
    context->returnObject(VMObjectRef::make(string));
  }
  // Re-enabled on both paths, including when the text copy fails and slot 0 is left unwritten.
  vm->enableObject(string);
}

}  // namespace talavm

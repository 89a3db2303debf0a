/*
 * Implements the UTF-16 counterpart of the script String. Each WString points at its own opaque
 * collected copy of NUL-terminated char16_t units, and comparisons and length read through
 * readPtr. fromFormat only builds an empty WString, disabling the new object while its text block
 * is allocated.
 */
#include "talavm/ScriptWString.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/TextSearch.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"

namespace talavm {

const char16_t* WString::copyText(VMCallContext* context, const char16_t* source) {
  source = textOrEmpty(source);
  // Units plus the terminator, two bytes each: a 3-unit text takes (3 + 1) * 2 = 8 bytes.
  const std::uint64_t bytes = (std::uint64_t{wstrLength(source)} + 1) * sizeof(char16_t);
  auto* block = static_cast<char16_t*>(gcAllocFor(context, bytes, nullptr, kObjectOpaque));
  if (block) std::memcpy(block, source, bytes);
  return block;
}

void WString::construct(const char16_t* source, VMCallContext* context) {
  if (const char16_t* copy = copyText(context, source)) text_ = copy;
}

bool WString::equals(VMObjectRef other) const {
  return other.isValid() && wstrCompare(readPtr(), static_cast<const WString*>(other.get())->readPtr()) == 0;
}

bool WString::equalsText(const char16_t* other) const { return wstrCompare(readPtr(), textOrEmpty(other)) == 0; }

std::int32_t WString::length() const { return static_cast<std::int32_t>(wstrLength(readPtr())); }

const char16_t* WString::readPtr() const { return textOrEmpty(text_); }

void WString::fromFormat(VMCallContext* context) {
  VMCore* vm = context->runner()->vm();
  auto* string = static_cast<WString*>(gcAllocFor(context, sizeof(WString), vm->builtinType(kBuiltinWString), 0));
  if (!string) return;
  vm->disableObject(string);
  // No format or argument slot is read: every result is a fresh copy of the empty text.
  if (const char16_t* copy = copyText(context, u"")) {
    string->text_ = copy;
    context->returnObject(VMObjectRef::make(string));
  }
  vm->enableObject(string);
}

}  // namespace talavm

#pragma once

#include <cstdint>

#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;

// The native data of a "Tala.String": a pointer to NUL-terminated text in a raw collected block of
// its own (opaque to the collector), which stays alive while a String points at it. A String whose
// text was never set reads as the empty text; a null String argument equals, starts and ends
// nothing.
class String {
public:
  // "void this(string)": points at a new copy of the text; keeps the old text when the copy cannot
  // be allocated.
  void construct(const char* source, VMCallContext* context);

  bool equals(VMObjectRef other) const;
  bool equalsText(const char* other) const;
  std::int32_t length() const;
  const char* readPtr() const;
  bool startsWith(VMObjectRef pattern) const;
  bool startsWithText(const char* pattern) const;
  bool endsWith(VMObjectRef pattern) const;
  bool endsWithText(const char* pattern) const;
  // "FromFormat(string,...)": a new String of the formatted text in slot 0 (format in slot 1,
  // arguments from slot 2); slot 0 stays unwritten when an allocation fails.
  static void fromFormat(VMCallContext* context);

  // A copy of `source` in a new opaque raw block; null after the allocator's report.
  static const char* copyText(VMCallContext* context, const char* source);

private:
  const char* text_;
};

}  // namespace talavm

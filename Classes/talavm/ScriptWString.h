#pragma once

#include <cstdint>

#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;

// The native data of a "Tala.WString": a pointer to NUL-terminated UTF-16 text in a raw collected
// block of its own. A WString whose text was never set reads as the empty text; a null WString
// argument equals nothing.
class WString {
public:
  // "void this(wstring)": points at a new copy of the units; keeps the old text when the copy
  // cannot be allocated.
  void construct(const char16_t* source, VMCallContext* context);

  bool equals(VMObjectRef other) const;
  bool equalsText(const char16_t* other) const;
  std::int32_t length() const;
  const char16_t* readPtr() const;
  // "FromFormat(wstring,...)": wide formats produce no text, so the new WString is empty.
  static void fromFormat(VMCallContext* context);

private:
  static const char16_t* copyText(VMCallContext* context, const char16_t* source);

  const char16_t* text_;
};

}  // namespace talavm

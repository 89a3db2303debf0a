#pragma once

namespace zem::util {

// Scripts' "Zem.Util.ShortWString": a handle whose value is itself the address of a NUL-terminated
// UTF-16 text. Nothing native makes one; it only lets scripts read such a pointer as a "wstring".
class ShortWString {
public:
  const char16_t* readPtr() const { return reinterpret_cast<const char16_t*>(this); }
};

}  // namespace zem::util

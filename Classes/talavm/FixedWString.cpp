/*
 * Implements FixedWString. The constructor copies through wstrCopy, bounded by kCapacity units,
 * and the comparisons and length use the wide CString helpers. fromFormat never reads its format
 * or arguments.
 */
#include "talavm/FixedWString.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/TextSearch.h"
#include "talavm/VMCallContext.h"

namespace talavm {

FixedWString::FixedWString(const char16_t* source) : text{} { wstrCopy(text, kCapacity, textOrEmpty(source)); }

bool FixedWString::equals(const FixedWString& other) const { return wstrCompare(text, other.text) == 0; }

bool FixedWString::equalsText(const char16_t* other) const { return wstrCompare(text, textOrEmpty(other)) == 0; }

std::int32_t FixedWString::length() const { return static_cast<std::int32_t>(wstrLength(text)); }

void FixedWString::fromFormat(VMCallContext* context) {
  // A default-constructed, all-zero value is copied byte for byte. With no result storage nothing
  // is written.
  const FixedWString result;
  if (void* storage = context->resultStorage()) std::memcpy(storage, &result, sizeof result);
}

}  // namespace talavm

#pragma once

#include <cstddef>
#include <cstdint>

namespace talavm {

// The grammar of type names in field and declaration texts: a type word, a full type name, or either
// followed by one bracketed decimal count per array dimension ("Zem.Vector2[3][4]").

// The size of a type word ("int" 4, "object" 8...), or 0 when the first `length` characters of the
// name are not one.
std::uint32_t typeWordSize(const char* name, std::size_t length);
// Whether the name ends in "]".
bool isArrayTypeName(const char* name);
// The length of the base name: the characters before the first "[" (the whole name without one).
std::size_t arrayBaseLength(const char* name);
// The product of the dimensions: T[3][4] gives 12, T[5] gives 5. -1 when a dimension does not read as
// a decimal number or the product does not fit in 63 bits (T[] gives -1).
std::int64_t parseArrayCount(const char* name);

}  // namespace talavm

#pragma once

#include <cstdint>

#include "talavm/ScriptArray.h"

namespace talavm {

class VMCallContext;

// The native data of a "Tala.AutoDeleteArray": an array of objects that it owns. An object added
// is marked scoped, so the sweep leaves it alone, and lives until the array removes it, clears or is
// finalized. Only object-family element types own their elements; an array made for another type
// (after its report) keeps its values like a plain array.
class AutoDeleteArray : public Array {
public:
  void add(VMCallContext* context);
  // Deletes every element, then the count becomes 0.
  void clear(VMCallContext* context);
  void index(VMCallContext* context) const;
  void remove(VMCallContext* context);
  void removeAtIndex(VMCallContext* context);
  // "~this()": deletes every element, then frees the storage.
  void finalize(VMCallContext* context);

  // Deletes the object at i (running its finalizer) and nulls the slot; a null slot is left alone.
  void deleteAt(VMCallContext* context, std::uint32_t i);

private:
  bool ownsElements() const { return type_.isObjectFamily(); }
  // Takes the element at a valid index out of the array, then deletes it.
  void removeAndDelete(VMCallContext* context, std::uint32_t i);
};

}  // namespace talavm

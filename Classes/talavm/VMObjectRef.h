#pragma once

#include "talavm/VMObjectHeader.h"

namespace talavm {

// A reference to a script object: the payload address of a collected block, or null. A native
// object of a registered class lives in its script object's payload, so both are one address.
class VMObjectRef {
public:
  VMObjectRef() = default;

  static VMObjectRef make(void* payload) { return VMObjectRef(payload); }
  static VMObjectRef fromNative(void* native) { return VMObjectRef(native); }
  static VMObjectRef fromObject(void* object) { return VMObjectRef(object); }

  void* get() const { return payload_; }
  bool isValid() const { return payload_ != nullptr; }
  void reset() { payload_ = nullptr; }
  // The type in the block's header; null for a raw block.
  VMObjectType* type() const { return VMObjectHeader::of(payload_)->objectType(); }

  friend bool operator==(VMObjectRef a, VMObjectRef b) { return a.payload_ == b.payload_; }

private:
  explicit VMObjectRef(void* payload) : payload_(payload) {}

  void* payload_ = nullptr;
};

}  // namespace talavm

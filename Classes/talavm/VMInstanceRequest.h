#pragma once

#include <cstdint>

#include "talavm/VMFunctionRef.h"
#include "talavm/VMMessage.h"

namespace talavm {

class VMCore;
class VMFunction;
class VMObjectType;

// How to create one script object of a class by name: its type, its instance size and its
// constructor. A class without the constructor asked for is created without calling one; only a
// missing default constructor ("this()") goes unreported.
class VMInstanceRequest {
public:
  VMInstanceRequest(VMCore* core, const char* className, const char* constructorDeclaration,
                    VMMessageContext msgctx);

  VMObjectType* type() const { return type_; }
  std::uint64_t size() const { return size_; }
  VMFunction* constructor() const { return constructor_; }
  // The constructor with its module (script code only), or an empty reference.
  VMFunctionRef constructorRef() const;

private:
  VMObjectType* type_ = nullptr;
  std::uint64_t size_ = 0;
  VMFunction* constructor_ = nullptr;
};

}  // namespace talavm

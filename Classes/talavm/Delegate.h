#pragma once

#include "talavm/VMFunctionRef.h"
#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMRunner;

// The native data of a "Tala.Delegate" object: a method bound to an object by name, called later on a
// runner of the delegate's own. The runner's owner is the delegate, so its registers keep objects alive
// only while the delegate is reachable.
class Delegate {
 public:
  // "void this()": nothing bound yet.
  explicit Delegate(VMCallContext* context);
  // "void ~this()": destroys the runner (a suspended call is abandoned).
  ~Delegate();
  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;

  // An object is bound; the function is not looked at.
  bool isValid() const { return object_.isValid(); }
  // Calls the bound method with the bound object as `this`.
  void call();
  // The same, answering the method's result as a truth value.
  bool callb();
  // Binds `name` (a member declaration from the member name on, such as "onEnd()") of the object's own
  // class; reports a null object or a name the class lacks.
  void set(const char* name, VMObjectRef object, VMCallContext* context);

  VMFunctionRef function() const { return function_; }
  VMObjectRef object() const { return object_; }
  VMRunner* runner() const { return runner_; }

 private:
  VMFunctionRef function_;
  VMObjectRef object_;
  VMRunner* runner_;
};

static_assert(sizeof(Delegate) == 32, "the registered native size of Tala.Delegate");

// Registers "Tala.Delegate".
void registerDelegate(VMCore& vm);

}  // namespace talavm

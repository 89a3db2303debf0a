/*
 * Exposes module::Script to scripts as "Module.Script". Most calls forward to the nobj::Script
 * that module::Script::script() returns. setObj and setCallback report through the call context
 * when that object rejects the argument. New and Delete manage the module::Script handle itself.
 */
#include "module/Script.h"

#include "bind/Registrar.h"
#include "bind/module/Namespace.h"
#include "bind/nobj/ObjectArgument.h"

namespace bind {

namespace {

using ::module::Script;

// Calls Member on self->script() with the arguments by value; Args is spelled out at each use, so
// the declared parameters match the chosen overload of an overloaded member.
template <auto Member, class... Args>
void forward(Script* self, Args... args) {
  (self->script().*Member)(args...);
}

// Adapters with the shape setObject's Set parameter needs, each returning whether the wrapped call
// accepted the object.
bool setObj(Script& self, talavm::VMObjectRef object) { return self.script().setObj(object); }
bool setCallback(Script& self, talavm::VMObjectRef object) { return self.script().setCallback(object); }

// Turns a false result from Set into a reportNotScriptObject call naming the type and Declaration,
// instead of returning the bool to the script.
template <Text Declaration, bool (*Set)(Script&, talavm::VMObjectRef)>
void setObject(Script* self, talavm::VMObjectRef object, talavm::VMCallContext* context) {
  if (!Set(*self, object)) reportNotScriptObject(context, "Module.Script", Declaration.value);
}

}  // namespace

void registerModuleScript(talavm::VMCore& vm) {
  using ::nobj::Script;
  RawptrType<"Module.Script", ::module::Script> t(vm);
  t.method<"void update()", &forward<&Script::update>>();
  t.method<"void setObj(object)", &setObject<"void setObj(object)", &setObj>>();
  t.method<"void setCallback(object)", &setObject<"void setCallback(object)", &setCallback>>();
  t.method<"void start(string)", &forward<overload<void(const char*)>(&Script::start), const char*>>();
  t.method<"void start(string,string)",
           &forward<overload<void(const char*, const char*)>(&Script::start), const char*, const char*>>();
  t.method<"void stop()", &forward<&Script::stop>>();
  t.method<"void clear()", &forward<&Script::clear>>();
  // isEnd goes through a lambda rather than forward, because forward returns void and would drop
  // the bool.
  t.method<"bool isEnd()const", [](::module::Script* self) { return self->script().isEnd(); }>();
  t.function<"void Delete(Module.Script)", &::module::Script::Delete>();
  t.function<"Module.Script New()", &::module::Script::New>();
}

}  // namespace bind

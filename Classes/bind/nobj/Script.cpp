/*
 * Binds the script runner to scripts as "NObj.Script": set an object and a callback, start it with
 * one or two strings, then poll isEnd or clear it.
 */
#include "nobj/Script.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"
#include "bind/nobj/ObjectArgument.h"

namespace bind::nobj {

void registerScript(talavm::VMCore& vm) {
  using ::nobj::Script;
  RawptrType<"NObj.Script", Script> t(vm);
  // Both setters run through setObject, so a rejected value is reported under "NObj.Script" with
  // the exact declaration text.
  t.method<"void setObj(object)", &setObject<"NObj.Script", "void setObj(object)", Script, &Script::setObj>>();
  t.method<"void setCallback(object)",
           &setObject<"NObj.Script", "void setCallback(object)", Script, &Script::setCallback>>();
  t.method<"void start(string)", overload<void(const char*)>(&Script::start)>();
  t.method<"void start(string,string)", overload<void(const char*, const char*)>(&Script::start)>();
  t.method<"void clear()", &Script::clear>();
  t.method<"bool isEnd()const", &Script::isEnd>();
}

}  // namespace bind::nobj

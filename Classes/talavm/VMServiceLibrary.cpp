/*
 * Registers the "Tala.Thread" and "Tala.VM" natives. Object creation and calls by name run on a
 * temporary 128-register VMRunner built on the native's own stack for that one call, so the
 * calling runner's frames are never touched. Arguments are copied word by word from the caller's
 * call slots into the temporary runner, after a check that they fit both register stacks. Failures
 * are reported at error level with the caller's message context, and the native then returns
 * without a result. The monitors are the VM's, entered and exited by object address.
 */
#include "talavm/VMServiceLibrary.h"

#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInstanceRequest.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace talavm {

namespace {

// Objects are created and functions called on a runner of their own for the one call.
constexpr std::uint32_t kTemporaryRegisters = 128;

// A null string argument becomes the empty string, so strstr, strcmp, countArguments and the
// lookups never see null.
const char* text(const char* s) {
  return s ? s : "";
}

void report(VMCallContext* context, const MessageText& message) {
  reportError(kMessageError, message.c_str(), context->messageContext());
}

// Whether `count` slots of the call from `first` on lie inside the calling runner's registers and,
// after `reserved` slots, inside a temporary runner's.
bool argumentsFit(VMCallContext* context, std::uint32_t first, int count, std::uint32_t reserved) {
  const VMRunner* runner = context->runner();
  // The absolute register index of call slot `first`: the slot's pointer minus the calling
  // runner's register 0.
  const auto firstIndex = static_cast<std::uint64_t>(context->reg(first) - runner->stackSlot(0));
  const auto n = static_cast<std::uint64_t>(count);
  // Both sums are 64-bit. Example: slot 3 at index 120 of a 128-register caller with count 5 gives
  // 125 <= 128, and with one reserved slot 1 + 5 <= 128 also holds; count 9 from index 120 fails
  // the first test.
  return firstIndex + n <= runner->registerCount() && reserved + n <= kTemporaryRegisters;
}

void pushSlots(VMRunner& runner, VMCallContext* context, std::uint32_t first, int count) {
  // Copies raw 64-bit words, so any argument kind passes unchanged. pushWord stops the temporary
  // runner with a report instead of writing past its upper limit.
  for (int i = 0; i < count; ++i) runner.pushWord(context->regValue(first + static_cast<std::uint32_t>(i)));
}

std::int32_t sizeOf(const char* typeName, VMCallContext* context) {
  // The VM's size answer is narrowed to the script's int.
  return static_cast<std::int32_t>(
      context->runner()->vm()->sizeOf(text(typeName), false, context->messageContext(), false));
}

// "object CreateInstance(string,string,...)": the class name in slot 1, the constructor's declaration
// from its name on in slot 2, its arguments from slot 3.
void createInstance(VMCallContext* context) {
  const char* className = text(context->argString(1));
  const char* constructorName = text(context->argString(2));
  // Rejects anything that is not a constructor declaration, and any variadic one.
  if (!std::strstr(constructorName, "this(") || std::strstr(constructorName, "...")) {
    report(context, formatMessage("VM.CreateInstance(): Invalid ctorName \"%s\"", constructorName));
    return;
  }
  // Example: "this(int,float)" gives 2 argument slots, read from slot 3 on.
  const int count = countArguments(constructorName);
  // One slot of the temporary runner is kept for the new object, pushed as `this`.
  if (!argumentsFit(context, 3, count, 1)) {
    report(context,
           formatMessage("VM.CreateInstance(): Too many arguments (%d) \"%s\"", count, constructorName));
    return;
  }
  VMCore* vm = context->runner()->vm();
  // A fresh runner for each call. Its destructor runs on every return path below and abandons any
  // call left suspended.
  VMRunner runner(vm, kTemporaryRegisters);
  const VMInstanceRequest request(vm, className, constructorName, context->messageContext());
  // A request that was reported creates nothing: no class, or not the constructor asked for.
  if (!request.type() || request.type()->kind != kKindClass) return;
  // When no constructor was found, only the default "this()" goes on to create an object.
  if (!request.constructor() && std::strcmp(constructorName, "this()") != 0) return;
  // Collected-heap storage of the request's size and type; on null the native returns no object.
  void* object = vm->gcAlloc(request.size(), request.type(), {});
  if (!object) return;
  // With an empty constructor reference this returns false and sets no entry point.
  runner.setEntryFunction(request.constructorRef());
  // `this` is pushed first, ahead of the constructor's arguments, in the order the entry point
  // expects.
  runner.pushObject(VMObjectRef::make(object));
  pushSlots(runner, context, 3, count);
  // The run ends when the constructor returns, waits or is stopped; the object is returned in
  // every case.
  runner.run();
  context->returnObject(VMObjectRef::make(object));
}

// "void CallFunctionVoid(string,...)": the full name in slot 0, the arguments from slot 1.
void callFunctionVoid(VMCallContext* context) {
  const char* name = text(context->argString(0));
  VMRunner runner(context->runner()->vm(), kTemporaryRegisters);
  // findFunction is quiet about a missing name, so this native reports it itself, naming the entry
  // point asked for.
  const VMFunctionRef function = runner.findFunction(name);
  if (!function.isValid()) {
    report(context, formatMessage("Tala.VM.CallFunctionVoid(): Don't exist [entryPoint %s]", name));
    return;
  }
  // The full name carries the declaration, so its parameter list gives the count:
  // "Game.onStart(Scn.System)" gives 1.
  const int count = countArguments(name);
  if (!argumentsFit(context, 1, count, 1)) {
    report(context,
           formatMessage("Tala.VM.CallFunctionVoid(): Too many arguments (%d) [entryPoint %s]", count, name));
    return;
  }
  runner.setEntryFunction(function);
  pushSlots(runner, context, 1, count);
  // Any result is dropped; the function is called only for its effect.
  runner.run();
}

bool isExistFunction(const char* name, VMCallContext* context) {
  // A quiet lookup: a missing name gives false with no report.
  return context->runner()->vm()->findFunction(text(name), nullptr, {}, true) != nullptr;
}

void monitorEnter(VMObjectRef object, VMCallContext* context) {
  // A null object is reported and never reaches the monitor table.
  if (!object.isValid()) {
    report(context, formatMessage("Tala.VM.MonitorEnter(): lock(obj) is null"));
    return;
  }
  context->runner()->vm()->monitors().enter(object.get());
}

void monitorExit(VMObjectRef object, VMCallContext* context) {
  if (!object.isValid()) {
    report(context, formatMessage("Tala.VM.MonitorEnter(): lock(obj) is null"));
    return;
  }
  // exit gives false for an object whose monitor was not entered, and that is reported.
  if (!context->runner()->vm()->monitors().exit(object.get())) {
    report(context, formatMessage("Tala.VM.MonitorExit(): lock(obj) is not entered"));
  }
}

void debugSleep() {}

}  // namespace

void registerThreadLibrary(VMCore& vm) {
  vm.registerFunction("Tala.Thread", "void DebugSleep()",
                      [](VMCallContext* c) { invokeFunction(&debugSleep, c); });
}

// The natives with typed parameters go through invokeFunction; CreateInstance and CallFunctionVoid
// take the raw context, because their argument count comes from a name in their arguments.
void registerVmLibrary(VMCore& vm) {
  constexpr const char* kVm = "Tala.VM";
  vm.registerFunction(kVm, "int SizeOf(string)", [](VMCallContext* c) { invokeFunction(&sizeOf, c); });
  vm.registerFunction(kVm, "object CreateInstance(string,string,...)", &createInstance);
  vm.registerFunction(kVm, "void CallFunctionVoid(string,...)", &callFunctionVoid);
  vm.registerFunction(kVm, "bool IsExistFunction(string)",
                      [](VMCallContext* c) { invokeFunction(&isExistFunction, c); });
  vm.registerFunction(kVm, "void MonitorEnter(object)",
                      [](VMCallContext* c) { invokeFunction(&monitorEnter, c); });
  vm.registerFunction(kVm, "void MonitorExit(object)",
                      [](VMCallContext* c) { invokeFunction(&monitorExit, c); });
}

}  // namespace talavm

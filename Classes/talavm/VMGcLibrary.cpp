/*
 * Implements the "Tala.GC" script statics as plain functions over the calling runner's VM and
 * registers each one under its declaration text. Each query reaches the collector through
 * collectorOf and answers 0 when the VM has none, while Start and Dump then do nothing. Pinning
 * and unpinning go to the VM itself rather than to the collector. invokeFunction adapts each typed
 * function to the native thunk form that registerFunction takes.
 */
#include "talavm/VMGcLibrary.h"

#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInvoke.h"

namespace talavm {

namespace {

VMGcHeap* collectorOf(VMCallContext* context) { return context->runner()->vm()->collector(); }

bool isValid(VMCallContext* context) { return collectorOf(context) != nullptr; }

void start(VMCallContext* context) {
  // The result of collect is dropped. A call made while a collection runs, such as from a
  // finalizer, returns without collecting.
  if (VMGcHeap* gc = collectorOf(context)) gc->collect();
}

std::uint32_t allocNum(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  return gc ? gc->heap().allocNum() : 0;
}

std::uint32_t allocBlockNum(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  return gc ? gc->heap().allocBlockNum() : 0;
}

std::uint32_t allocSlowNum(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  return gc ? gc->heap().allocSlowNum() : 0;
}

void disableObject(VMObjectRef object, VMCallContext* context) {
  context->runner()->vm()->disableObject(object.get());
}

void enableObject(VMObjectRef object, VMCallContext* context) {
  context->runner()->vm()->enableObject(object.get());
}

std::uint32_t executeCount(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  return gc ? gc->statistics().executeCount : 0;
}

float prevGCTime(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  // collect writes 0.0f here on each run.
  return gc ? gc->statistics().prevGCTime : 0.0f;
}

std::uint32_t prevElapsedFrame(VMCallContext* context) {
  VMGcHeap* gc = collectorOf(context);
  // collect stores the elapsed frame count it resets, plus one, so the value is at least 1 after
  // any collection.
  return gc ? gc->statistics().prevElapsedFrame : 0;
}

void dump(VMCallContext* context) {
  if (VMGcHeap* gc = collectorOf(context)) gc->heap().dump(1);
}

}  // namespace

void registerGcLibrary(VMCore& vm) {
  // The declarations are string literals, so they outlive the functions that keep them by pointer.
  constexpr const char* kGc = "Tala.GC";
  vm.registerFunction(kGc, "bool IsValid()", [](VMCallContext* c) { invokeFunction(&isValid, c); });
  vm.registerFunction(kGc, "void Start()", [](VMCallContext* c) { invokeFunction(&start, c); });
  vm.registerFunction(kGc, "uint AllocNum()", [](VMCallContext* c) { invokeFunction(&allocNum, c); });
  vm.registerFunction(kGc, "uint AllocBlockNum()", [](VMCallContext* c) { invokeFunction(&allocBlockNum, c); });
  vm.registerFunction(kGc, "uint AllocSlowNum()", [](VMCallContext* c) { invokeFunction(&allocSlowNum, c); });
  vm.registerFunction(kGc, "void DisableObject(object)", [](VMCallContext* c) { invokeFunction(&disableObject, c); });
  vm.registerFunction(kGc, "void EnableObject(object)", [](VMCallContext* c) { invokeFunction(&enableObject, c); });
  vm.registerFunction(kGc, "uint ExecuteCount()", [](VMCallContext* c) { invokeFunction(&executeCount, c); });
  vm.registerFunction(kGc, "float PrevGCTime()", [](VMCallContext* c) { invokeFunction(&prevGCTime, c); });
  vm.registerFunction(kGc, "uint PrevElapsedFrame()",
                      [](VMCallContext* c) { invokeFunction(&prevElapsedFrame, c); });
  vm.registerFunction(kGc, "void Dump()", [](VMCallContext* c) { invokeFunction(&dump, c); });
}

}  // namespace talavm

/*
 * Builds and tears down the VM and answers lookups of functions and types by name or hash. The
 * constructor sizes every map from the settings, creates the collector only when a heap allocate
 * callback is set, and registers the built-in library last. Name lookups go through the hash maps.
 * A function found by name is remembered in the name cache under the map version read before the
 * search, so a later change to the function map makes that entry stale. Reports are built lazily,
 * and an unexported script function is reported even in quiet mode.
 */
#include "talavm/VMCore.h"

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMField.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace talavm {

VMCore::VMCore(TalaSetting* settings)
    : settings_(settings),
      archives_(allocator(), settings->archiveCapacity()),
      modules_(allocator(), settings->moduleCapacity()),
      scriptTypes_(allocator(), settings->scriptTypeBuckets()),
      nativeTypes_(allocator(), settings->nativeTypeBuckets()),
      functions_(allocator(), settings->functionBuckets()),
      variables_(allocator(), settings->variableBuckets()),
      memberOffsets_(allocator(), settings->memberOffsetBuckets()),
      typeSizes_(allocator(), settings->typeSizeBuckets()),
      monitors_(runnerAllocator()) {
  // Without an allocate callback there is no collector, and gcAlloc then reports and answers null.
  if (settings->heapAllocator().allocateCallback()) collector_ = createRecord<VMGcHeap>(allocator(), this);
  // Runs after every map and the module array exist, since library registration enters native
  // types and functions into them.
  registerLibrary();
}

// The maps are released in reverse order, then the modules, last first, then the archives, as
// members are destroyed.
VMCore::~VMCore() {
  // Finalizers may still read static fields, so they run before the statics go.
  if (collector_) collector_->finalizeAll();
  // Statics of every field of every class in every module are handed to freeStatic after
  // finalization, so finalizers never see them freed.
  for (std::uint32_t m = 0; m < modules_.count(); ++m) {
    const VMModule* module = modules_[m];
    for (std::uint32_t c = 0; c < module->classCount; ++c) {
      const VMObjectType* type = module->classes[c];
      for (std::uint32_t f = 0; f < type->fieldCount; ++f) freeStatic(type->fields[f]);
    }
  }
  // The collector goes only after its objects were finalized and the statics released.
  destroyRecord(allocator(), collector_);
  collector_ = nullptr;
  VMRunner::destroy(linkRunner_);
  linkRunner_ = nullptr;
}

namespace {

// Cold and not inlined, so report formatting stays off the lookup path. `name` is a callable, so
// the name text is built only when a report is made.
template <class Name>
[[gnu::cold, gnu::noinline]] void reportLookup(const char* format, Name name, VMMessageContext msgctx) {
  reportError(kMessageError, formatMessage(format, name().c_str()).c_str(), msgctx);
}

// A function found by name: script code is reachable from native code only when exported, and that
// is reported also in quiet mode.
template <class Name>
VMFunction* checkFound(VMFunction* function, VMModule** moduleOut, VMMessageContext msgctx, bool quiet,
                       Name name) {
  if (!function) {
    if (!quiet) reportLookup("Not find function '%s'", name, msgctx);
    return nullptr;
  }
  // Written before the export check, so an unexported script function still stores its module here
  // although null is returned.
  if (moduleOut) *moduleOut = function->isScriptCode() ? function->module : nullptr;
  if (function->isScriptCode() && !function->isExported()) {
    reportLookup("Need export '%s'", name, msgctx);
    return nullptr;
  }
  return function;
}

}  // namespace

VMFunction* VMCore::findFunctionInMap(const char* name, VMModule** moduleOut, VMMessageContext msgctx,
                                      bool quiet) {
  // The version is read before the search, tying the remembered entry to the map state that
  // produced it.
  const std::uint64_t version = functions_.version();
  VMFunction* function = functions_.findPointer<VMFunction>(nameHash(name));
  // Unexported functions are remembered too; cachedFunction filters them out so each call still
  // comes here and reports.
  if (function) functionNames_.remember(name, function, version);
  return checkFound(function, moduleOut, msgctx, quiet, [name] { return formatMessage("%s", name); });
}

VMFunction* VMCore::findExportedFunction(std::uint32_t hash, VMModule** moduleOut, VMMessageContext msgctx,
                                         bool quiet) {
  // This path leaves the name cache alone; functionName resolves the hash to text only if a report
  // is made.
  return checkFound(functions_.findPointer<VMFunction>(hash), moduleOut, msgctx, quiet,
                    [this, hash] { return functionName(hash); });
}

VMObjectType* VMCore::findTypeByName(const char* name) const { return findType(nameHash(name)); }

VMObjectType* VMCore::findType(std::uint32_t hash) const {
  // A hash may sit in the script map yet miss in its module, and then the native map is tried.
  if (VMModule* module = scriptTypes_.findPointer<VMModule>(hash)) {
    if (VMObjectType* type = module->findType(hash)) return type;
  }
  if (VMModule* module = nativeTypes_.findPointer<VMModule>(hash)) return module->findType(hash);
  return nullptr;
}

VMObjectType* VMCore::findNativeType(const char* name) const {
  const std::uint32_t hash = nameHash(name);
  VMModule* module = nativeTypes_.findPointer<VMModule>(hash);
  return module ? module->findType(hash) : nullptr;
}

}  // namespace talavm

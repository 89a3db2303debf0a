#include <cstdarg>
#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMCodeTranslator.h"
#include "talavm/VMCodeVerifier.h"
#include "talavm/VMCore.h"
#include "talavm/VMExternTable.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeName.h"

namespace talavm {

// The types being prepared, innermost first. A struct is prepared early when a type that is being laid
// out uses it as a field; meeting a type of the chain again means the struct contains itself.
struct VMCore::PrepareChain {
  const VMObjectType* type;
  const PrepareChain* outer;

  bool holds(const VMObjectType* t) const {
    for (const PrepareChain* link = this; link != nullptr; link = link->outer) {
      if (link->type == t) return true;
    }
    return false;
  }
};

namespace {

// Class initialisers run on one runner that the VM keeps.
constexpr std::uint32_t kLinkRunnerRegisters = 128;

// The linker's own reports carry no context: they fail neither a runner nor, by themselves, the VM.
__attribute__((format(printf, 1, 2))) void reportLink(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const MessageText text = formatMessageV(format, args);
  va_end(args);
  reportError(kMessageError, text.c_str(), {});
}

std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

std::uint32_t importHash(const VMModule* module, std::uint32_t index) {
  return readU32(module->imports + std::uint64_t{4} * index);
}

std::int64_t roundUp8(std::int64_t n) {
  return (n + 7) & ~std::int64_t{7};
}

bool isReferenceKind(std::uint32_t kind) {
  return kind == kKindClass || kind == kKindReference;
}

bool needsLayout(const VMObjectType* type) {
  const std::uint32_t kind = type->kind;
  const bool laidOutKind =
      kind == kKindClass || kind == kKindPod || kind == kKindRawptr || kind == kKindStruct;
  return laidOutKind && !(type->flags & kTypeNoLayout);
}

// Depth-first over base arrays; `state` holds 1 for a type on the current path, 2 for one finished.
bool visitBases(const VMObjectType* type, VMHashMap& state) {
  if (const VMHashMap::Entry* seen = state.find(type->hash)) {
    if (seen->value == 2) return true;
    reportLink("Base list of '%s' forms a cycle", type->name);
    return false;
  }
  state.insert(type->hash, 1);
  for (std::uint32_t i = 0; i < type->baseCount && type->bases != nullptr; ++i) {
    if (!visitBases(type->bases[i], state)) return false;
  }
  state.insert(type->hash, 2);
  return true;
}

}  // namespace

bool VMCore::link(VMExternTable* externs) {
  if (!linkWithoutInitialisers(externs)) return false;
  // Every "__Init()" of the new modules runs before any of their "__this()"; a module counts as
  // linked once its last "__this()" has passed, so no initialiser runs twice.
  for (std::uint32_t i = 0; i < modules_.count(); ++i) {
    if (!runClassInitialisers(modules_[i], "__Init()")) {
      error_ = true;
      return false;
    }
  }
  for (std::uint32_t i = 0; i < modules_.count(); ++i) {
    if (!runClassInitialisers(modules_[i], "__this()")) {
      error_ = true;
      return false;
    }
    if (!modules_[i]->isNative()) modules_[i]->linked = 1;
  }
  return true;
}

bool VMCore::linkWithoutInitialisers(VMExternTable* externs) {
  if (isHalted()) return false;
  if (!linkRunner_) linkRunner_ = VMRunner::create(this, kLinkRunnerRegisters);
  linked_ = true;
  bool ok = true;
  for (std::uint32_t i = 0; i < modules_.count(); ++i) {
    if (modules_[i]->linked) continue;
    ok &= prepareModule(modules_[i]);
    // Code that would leave its image or register window is refused function by function; the rest
    // of the module links, and what verified is translated for the interpreter.
    std::vector<std::uint64_t> reached;
    verifyModuleCode(modules_[i], &reached);
    translateModuleCode(modules_[i], reached);
  }
  // Every module is resolved, so that one link reports every unresolved symbol.
  for (std::uint32_t i = 0; i < modules_.count(); ++i) ok &= resolveModule(modules_[i], externs);
  if (!ok || !checkBaseCycles()) {
    error_ = true;
    return false;
  }
  return true;
}

// Runs "Class.<member>" of every class of a new module that has one on the link runner; false when
// one of them leaves the runner halted.
bool VMCore::runClassInitialisers(VMModule* module, const char* member) {
  if (module->isNative() || module->linked) return true;
  for (std::uint32_t i = 0; i < module->classCount; ++i) {
    const MessageText name = formatMessage("%s.%s", module->classes[i]->name, member);
    if (!linkRunner_->setEntryPointOptional(name.c_str())) continue;
    linkRunner_->run();
    if (linkRunner_->isHalted()) return false;
  }
  return true;
}

bool VMCore::prepareModule(VMModule* module) {
  if (module->isNative()) return true;
  bool ok = true;
  for (std::uint32_t i = 0; i < module->classCount; ++i) ok &= prepareType(module->classes[i], nullptr);
  return ok;
}

bool VMCore::prepareType(VMObjectType* type, const PrepareChain* chain) {
  if (type->flags & kTypePrepared) return true;
  if (chain != nullptr && chain->holds(type)) {
    reportLink("Struct '%s' contains itself", type->name);
    return false;
  }
  for (std::uint32_t i = 0; i < type->functionCount; ++i) {
    functions_.insertPointer(type->functions[i]->hash, type->functions[i]);
  }
  const PrepareChain link{type, chain};
  const bool ok = needsLayout(type) ? layoutType(type, &link) : registerStatics(type);
  type->flags |= kTypePrepared;
  return ok;
}

bool VMCore::registerStatics(VMObjectType* type) {
  for (std::uint32_t i = 0; i < type->fieldCount; ++i)
    variables_.insertPointer(type->fields[i]->hash, type->fields[i]);
  return true;
}

// Every field starts at a multiple of 8, whatever its size; an empty type still takes 8 bytes.
bool VMCore::layoutType(VMObjectType* type, const PrepareChain* chain) {
  std::int64_t offset = 0;
  for (std::uint32_t i = 0; i < type->fieldCount; ++i) {
    VMField* field = type->fields[i];
    if (field->flags & kFieldStatic) {
      variables_.insertPointer(field->hash, field);
      continue;
    }
    const std::int64_t size = fieldSize(field, chain);
    if (size < 0) return false;
    offset = roundUp8(offset);
    memberOffsets_.insert(field->hash, static_cast<std::uint64_t>(offset));
    if (__builtin_add_overflow(offset, size, &offset) || offset > INT64_MAX - 7) {
      reportLink("VMCore::sizeOf(\"%s\") failed.", type->name);
      return false;
    }
  }
  const std::int64_t size = offset == 0 ? 8 : roundUp8(offset);
  typeSizes_.insert(type->hash, static_cast<std::uint64_t>(size));
  if (type->kind == kKindClass) type->size = size;
  return true;
}

// A struct used as a field is laid out first, so that its size is known.
std::int64_t VMCore::fieldSize(const VMField* field, const PrepareChain* chain) {
  const char* name = field->typeName;
  const std::size_t baseLength = isArrayTypeName(name) ? arrayBaseLength(name) : std::strlen(name);
  const std::uint32_t baseHash = crc32c(name, baseLength);
  if (typeWordSize(name, baseLength) == 0 && typeSizes_.find(baseHash) == nullptr) {
    const VMModule* module = scriptTypes_.findPointer<VMModule>(baseHash);
    VMObjectType* type = module ? module->findType(baseHash) : nullptr;
    const bool sizedByKind = type && (type->kind == kKindClass || type->kind == kKindEnum ||
                                      type->kind == kKindReference || type->kind == kKindRawptr);
    if (type && !sizedByKind && !prepareType(type, chain)) return -1;
  }
  return sizeOf(name, true, {}, false);
}

bool VMCore::resolveModule(VMModule* module, VMExternTable* externs) {
  if (module->isNative() || module->linked) return true;
  if (!resolveImports(module)) return false;
  if (externs != nullptr && module->classCount > 0) {
    if (const VMModuleHook hook = externs->moduleHook(module->classes[0]->hash)) hook(this, module);
  }
  for (std::uint32_t i = 0; i < module->classCount; ++i) {
    if (!bindType(module->classes[i], module, externs)) return false;
  }
  return true;
}

// Each import becomes the first thing its hash names: a function, a member offset, a variable, a type.
bool VMCore::resolveImports(VMModule* module) {
  bool ok = true;
  for (std::uint32_t i = 0; i < module->slotCount; ++i) {
    const std::uint32_t hash = importHash(module, i);
    VMImportSlot& slot = module->slots[i];
    VMModule* owner = nullptr;
    if (VMFunction* function = findFunctionByHash(hash, &owner, {}, true)) {
      slot = {reinterpret_cast<std::uintptr_t>(function), reinterpret_cast<std::uintptr_t>(owner)};
    } else if (const std::int64_t offset = offsetOf(hash, {}, true); offset >= 0) {
      slot = {static_cast<std::uint64_t>(offset), 0};
    } else if (VMField* variable = findVariable(hash, {}, true)) {
      slot = {reinterpret_cast<std::uintptr_t>(variable), 0};
    } else if (VMObjectType* type = findType(hash)) {
      slot = {reinterpret_cast<std::uintptr_t>(type),
              static_cast<std::uint64_t>(sizeOf(type, false, {}, false))};
    } else {
      reportLink("Unresolved symbol: %s", symbolName(hash).c_str());
      ok = false;
    }
  }
  return ok;
}

bool VMCore::bindType(VMObjectType* type, VMModule* module, VMExternTable* externs) {
  if (isReferenceKind(type->kind) && !bindBases(type, module)) return false;
  for (std::uint32_t i = 0; i < type->fieldCount; ++i) {
    if (!allocStatic(type->fields[i])) return false;
  }
  bool ok = true;
  for (std::uint32_t i = 0; i < type->functionCount; ++i) {
    VMFunction* function = type->functions[i];
    if (!(function->flags & kFunctionExtern)) continue;
    function->native = externs ? externs->thunk(function->hash) : nullptr;
    // An extern without a thunk would be called into nothing.
    if (function->native == nullptr) {
      reportLink("Unresolved symbol: %s", symbolName(function->hash).c_str());
      ok = false;
    }
  }
  return ok;
}

// The base list names imports; each must have resolved to a type other than the type itself.
bool VMCore::bindBases(VMObjectType* type, VMModule* module) {
  VMObjectType** bases = allocateZeroed<VMObjectType*>(allocator(), type->baseCount);
  for (std::uint32_t k = 0; k < type->baseCount; ++k) {
    const std::uint32_t index = readU32(type->baseImports + std::uint64_t{4} * k);
    VMObjectType* base = nullptr;
    if (index < module->slotCount) {
      base = findType(importHash(module, index));
      if (base && module->slots[index].first != reinterpret_cast<std::uintptr_t>(base)) base = nullptr;
    }
    if (base == nullptr || base == type) {
      reportLink(
          base ? "'%s' names itself as its base" : "Base list of '%s' names something that is not a type",
          type->name);
      freeArray(allocator(), bases);
      return false;
    }
    bases[k] = base;
  }
  type->bases = bases;
  type->flags |= kTypeOwnsBases;
  return true;
}

bool VMCore::checkBaseCycles() {
  VMHashMap state(allocator(), 64);
  for (std::uint32_t i = 0; i < modules_.count(); ++i) {
    const VMModule* module = modules_[i];
    if (module->isNative() || module->linked) continue;
    for (std::uint32_t c = 0; c < module->classCount; ++c) {
      if (!visitBases(module->classes[c], state)) return false;
    }
  }
  return true;
}

// A static array or struct lives in storage of its own; other statics live in the storage word.
bool VMCore::hasStaticStorage(const VMField* field) {
  return (field->flags & kFieldStatic) &&
         (isArrayTypeName(field->typeName) || isStructType(field->typeName, {}));
}

bool VMCore::allocStatic(VMField* field) {
  if (!hasStaticStorage(field)) return true;
  const std::int64_t size = sizeOf(field->typeName, true, {}, false);
  if (size <= 0) return false;
  void* storage = allocator()->allocate(static_cast<std::uint64_t>(size));
  if (storage == nullptr) return false;
  std::memset(storage, 0, static_cast<std::size_t>(size));
  field->storage = reinterpret_cast<std::uintptr_t>(storage);
  return true;
}

void VMCore::freeStatic(VMField* field) {
  if (field->storage == 0 || !hasStaticStorage(field)) return;
  allocator()->free(reinterpret_cast<void*>(static_cast<std::uintptr_t>(field->storage)));
  field->storage = 0;
}

}  // namespace talavm

#pragma once

#include <cstdint>

#include "talavm/FormatMessage.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMArchive.h"
#include "talavm/VMArray.h"
#include "talavm/VMBase.h"
#include "talavm/VMFunction.h"
#include "talavm/VMFunctionNameCache.h"
#include "talavm/VMHashMap.h"
#include "talavm/VMMessage.h"
#include "talavm/VMModule.h"
#include "talavm/VMMonitorTable.h"
#include "talavm/VMNativeFunc.h"

namespace talavm {

class VMExternTable;
struct VMField;
class VMFunction;
class VMGcHeap;
class VMObjectType;
class VMRunner;

// The built-in library types that the VM keeps at hand, by index.
enum VMBuiltinType : std::uint32_t {
  kBuiltinArray,
  kBuiltinAutoDeleteArray,
  kBuiltinEnumKeyArray,
  kBuiltinFiber,
  kBuiltinFiberState,
  kBuiltinManagedRawptr,
  kBuiltinString,
  kBuiltinWString,
  kBuiltinTypeCount,
};

// One script virtual machine: its modules, the maps through which every name resolves by its hash,
// and the built-in library, registered at construction. Every record it builds comes from the
// allocators of its settings; the settings must outlive it.
class VMCore : public VMBase {
public:
  explicit VMCore(TalaSetting* settings);
  ~VMCore();
  VMCore(const VMCore&) = delete;
  VMCore& operator=(const VMCore&) = delete;

  TalaSetting* settings() const { return settings_; }
  IAllocator* allocator() const { return &settings_->allocator(); }
  IAllocator* runnerAllocator() const { return &settings_->runnerAllocator(); }

  // Native registration. Names and declarations are kept by pointer and must outlive the VM.
  // A reference class whose collected objects carry `size` bytes of native data.
  void registerClass(const char* name, std::uint64_t size, std::uint8_t flags);
  // A value struct of `size` bytes.
  void registerStruct(const char* name, std::uint64_t size);
  // A class of native objects that scripts hold by pointer.
  void registerRawptr(const char* name, std::uint64_t size);
  // An instance member, constructor, finalizer or operator of a registered type.
  void registerMethod(const char* className, const char* declaration, VMNativeFunc thunk);
  // A static function; a name that no type has yet becomes a holder of statics.
  void registerFunction(const char* name, const char* declaration, VMNativeFunc thunk);
  // A field of a native struct at a byte offset; the type need not be registered.
  void registerField(const char* typeName, const char* fieldName, std::uint64_t offset);
  VMModule* findNativeModule(const char* name) const;
  void addNativeFunction(VMModule* module, const char* className, const char* declaration,
                         VMNativeFunc thunk);

  // Lookups. A function's full name is its class name, a point and its declaration from the member
  // name on. `moduleOut`, when given, receives the module of script code and null otherwise.
  VMFunction* findFunction(const char* name, VMModule** moduleOut, VMMessageContext msgctx, bool quiet) {
    VMFunction* function = cachedFunction(name);
    if (!function) [[unlikely]]
      return findFunctionInMap(name, moduleOut, msgctx, quiet);
    if (moduleOut) *moduleOut = function->isScriptCode() ? function->module : nullptr;
    return function;
  }
  // What findFunction answers from the cache: a name found before answers while the function map is
  // unchanged; everything that reports (a miss, an unexported script function) is null here and
  // takes the full lookup every time.
  VMFunction* cachedFunction(const char* name) const {
    VMFunction* function = functionNames_.find(name, functions_.version());
    if (!function || (function->isScriptCode() && !function->isExported())) [[unlikely]]
      return nullptr;
    return function;
  }
  // The same by the hash of the full name; messages name the function as the archives do.
  VMFunction* findExportedFunction(std::uint32_t hash, VMModule** moduleOut, VMMessageContext msgctx, bool quiet);
  VMObjectType* findTypeByName(const char* name) const;
  VMObjectType* findType(std::uint32_t hash) const;
  VMObjectType* findNativeType(const char* name) const;
  VMObjectType* builtinType(std::uint32_t index) const { return builtinTypes_[index]; }

  // Loading. The image comes from a file: every read stays inside the smaller of `length` and the
  // size its header states. Names, code and constants are used in place, so the bytes must stay alive
  // and unchanged while the VM lives. Each call adds an archive and the modules not yet loaded.
  void load(const void* image, std::uint64_t length);
  // Lays out, resolves and binds every module not yet linked; `externs` (may be null) gives the thunks
  // of extern functions and module hooks. False, with the error flag raised, when a module fails.
  bool link(VMExternTable* externs);
  // The same up to, not including, the class initialisers: for tools that check archives without
  // running their code.
  bool linkWithoutInitialisers(VMExternTable* externs);

  // Lookups by hash, as the linker and the interpreter use them; unless quiet, a miss is reported.
  VMFunction* findFunctionByHash(std::uint32_t hash, VMModule** moduleOut, VMMessageContext msgctx, bool quiet);
  VMField* findVariable(std::uint32_t hash, VMMessageContext msgctx, bool quiet);
  // The byte offset of a member, or -1.
  std::int64_t offsetOf(std::uint32_t hash, VMMessageContext msgctx, bool quiet);
  // The byte size of a type name (arrays included), or -1. As a field (or array element) a class
  // takes the 8 bytes of a reference; asked for itself, its instance size.
  std::int64_t sizeOf(const char* typeName, bool asField, VMMessageContext msgctx, bool quiet);
  std::int64_t sizeOf(const VMObjectType* type, bool asField, VMMessageContext msgctx, bool quiet);
  // False for type words; a name that names no type is reported.
  bool isTypeKind(const char* typeName, std::uint32_t kind, VMMessageContext msgctx) const;
  // Kinds 4 and 6. False for type words; a name that names no type is reported.
  bool isStructType(const char* typeName, VMMessageContext msgctx) const;
  void reportMissingEnumList(const VMObjectType* type, VMMessageContext msgctx);

  // Names for messages, searched in the loaded archives; the hash in decimal when nothing has it.
  MessageText typeName(std::uint32_t hash);
  MessageText memberName(std::uint32_t hash);
  MessageText functionName(std::uint32_t hash);
  static MessageText symbolName(std::uint32_t hash);

  const VMArray<VMArchive>& archives() const { return archives_; }
  VMArray<VMModule>& modules() { return modules_; }
  VMHashMap& scriptTypes() { return scriptTypes_; }
  VMHashMap& nativeTypes() { return nativeTypes_; }
  VMHashMap& functions() { return functions_; }
  VMHashMap& variables() { return variables_; }
  VMHashMap& memberOffsets() { return memberOffsets_; }
  VMHashMap& typeSizes() { return typeSizes_; }

  // Head of the list of live runners, kept by the runners themselves.
  VMRunner* firstRunner() const { return runners_; }
  void setFirstRunner(VMRunner* runner) { runners_ = runner; }
  VMRunner* linkRunner() const { return linkRunner_; }
  void setLinkRunner(VMRunner* runner) { linkRunner_ = runner; }
  VMGcHeap* collector() const { return collector_; }
  // The per-object monitors of "Tala.VM".
  VMMonitorTable& monitors() { return monitors_; }

  // Collected memory (VMCoreGc.cpp). A zero-filled payload of `size` bytes, typed or raw (type null);
  // null after a report when there is no collector or no memory.
  void* gcAlloc(std::uint64_t size, VMObjectType* type, VMMessageContext msgctx);
  // Finalizes and frees an object at once; null does nothing.
  void gcFree(void* object);
  // Pins and unpins an object: a pinned object survives collections. Nothing without a collector.
  void disableObject(void* object);
  void enableObject(void* object);

  bool isLinked() const { return linked_; }
  void setLinked(bool linked) { linked_ = linked; }
  // Raised by a report naming this VM and by a failed link; nothing clears it.
  bool hasError() const { return error_; }
  void raiseError() { error_ = true; }
  // While halted, the VM's runners execute nothing.
  bool isHalted() const { return error_ || settings_->halt(); }

private:
  // The built-in script library; each library class registers itself here.
  void registerLibrary();
  // A native module holding one new type record, entered in the module array and the native-type
  // map; null when the module array is full.
  VMObjectType* addNativeType(const char* name, std::uint32_t kind, std::uint8_t flags);

  // Loading (VMLoader.cpp).
  void loadModules(const VMArchive* archive);
  void loadModule(const char* name, const VMImage& image);

  // Linking (VMLinker.cpp).
  struct PrepareChain;
  bool prepareModule(VMModule* module);
  bool prepareType(VMObjectType* type, const PrepareChain* chain);
  bool registerStatics(VMObjectType* type);
  bool layoutType(VMObjectType* type, const PrepareChain* chain);
  std::int64_t fieldSize(const VMField* field, const PrepareChain* chain);
  bool resolveModule(VMModule* module, VMExternTable* externs);
  bool resolveImports(VMModule* module);
  bool bindType(VMObjectType* type, VMModule* module, VMExternTable* externs);
  bool bindBases(VMObjectType* type, VMModule* module);
  bool checkBaseCycles();
  bool runClassInitialisers(VMModule* module, const char* member);
  bool hasStaticStorage(const VMField* field);
  bool allocStatic(VMField* field);
  void freeStatic(VMField* field);

  // Sizes (VMTypeSize.cpp).
  std::int64_t typeSize(const VMObjectType* type, bool asField) const;
  std::int64_t sizeOfBase(const char* name, std::size_t length, bool asField, VMMessageContext msgctx, bool quiet);
  const VMObjectType* namedType(const char* typeName, VMMessageContext msgctx) const;

  MessageText diagnosticName(std::uint32_t hash);
  // findFunction through the hash of the name; keeps what it finds in the cache.
  VMFunction* findFunctionInMap(const char* name, VMModule** moduleOut, VMMessageContext msgctx, bool quiet);

  TalaSetting* settings_;
  VMArray<VMArchive> archives_;
  VMGcHeap* collector_ = nullptr;
  VMArray<VMModule> modules_;
  VMRunner* runners_ = nullptr;
  VMHashMap scriptTypes_;
  VMHashMap nativeTypes_;
  VMHashMap functions_;
  VMHashMap variables_;
  VMHashMap memberOffsets_;
  VMHashMap typeSizes_;
  VMFunctionNameCache functionNames_;
  VMObjectType* builtinTypes_[kBuiltinTypeCount] = {};
  VMRunner* linkRunner_ = nullptr;
  VMMonitorTable monitors_;
  bool linked_ = false;
  bool error_ = false;
};

}  // namespace talavm

#pragma once

#include <cstdint>

#include "talavm/TalaSetting.h"
#include "talavm/VMArray.h"
#include "talavm/VMBase.h"
#include "talavm/VMHashMap.h"
#include "talavm/VMMessage.h"
#include "talavm/VMModule.h"
#include "talavm/VMNativeFunc.h"

namespace talavm {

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
  VMFunction* findFunction(const char* name, VMModule** moduleOut, VMMessageContext msgctx, bool quiet);
  VMObjectType* findTypeByName(const char* name) const;
  VMObjectType* findType(std::uint32_t hash) const;
  VMObjectType* findNativeType(const char* name) const;
  VMObjectType* builtinType(std::uint32_t index) const { return builtinTypes_[index]; }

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

  TalaSetting* settings_;
  VMGcHeap* collector_ = nullptr;
  VMArray<VMModule> modules_;
  VMRunner* runners_ = nullptr;
  VMHashMap scriptTypes_;
  VMHashMap nativeTypes_;
  VMHashMap functions_;
  VMHashMap variables_;
  VMHashMap memberOffsets_;
  VMHashMap typeSizes_;
  VMObjectType* builtinTypes_[kBuiltinTypeCount] = {};
  VMRunner* linkRunner_ = nullptr;
  bool linked_ = false;
  bool error_ = false;
};

}  // namespace talavm

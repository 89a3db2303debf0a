#pragma once

// Builds compiled "XBIN" archives in memory, the way the script compiler lays them out, so that VM
// tests and the sample archive can be written as plain data. Hashes default to the VM's own key rules;
// set one explicitly to build a deliberately mismatched archive.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talatest {

// Class kinds and flags, as the loader reads them.
enum ClassKind : uint8_t { kClass = 1, kEnum = 2, kRefType = 3, kPod = 4, kRawptr = 5, kStruct = 6 };
enum ClassFlag : uint8_t { kNoLayout = 0x01, kHasFinalizer = 0x02 };
enum FieldFlag : uint8_t { kStatic = 0x01, kMarked = 0x02 };
enum FunctionFlag : uint8_t {
  kExport = 0x01,
  kExportAlt = 0x04,
  kNothingToRun = 0x08,
  kExtern = 0x40,
  kHasResult = 0x80,
};

struct FieldDef {
  std::string name;
  std::string type;
  uint8_t flags = 0;
  std::optional<uint32_t> hash;  // default: hash of "Class.field"
};

struct FunctionDef {
  std::string declaration;  // as registered, e.g. "int count()const"
  uint8_t flags = 0;
  uint8_t registers = 0;         // byte 1 of the code head
  std::vector<uint8_t> code;     // instruction bytes after the head
  std::optional<uint32_t> hash;  // default: the declaration key of the class
};

struct EnumEntryDef {
  std::string name;
  int32_t value = 0;
};

struct ClassDef {
  std::string name;
  uint8_t kind = kClass;
  uint8_t flags = 0;
  std::vector<FieldDef> fields;
  std::vector<FunctionDef> functions;
  std::vector<EnumEntryDef> enumEntries;  // kind 2; none writes no enum list
  std::vector<uint32_t> bases;            // kinds 1 and 3: indexes into the module's import list
  std::optional<uint32_t> hash;           // default: hash of the name

  ClassDef& field(std::string fieldName, std::string type, uint8_t fieldFlags = 0);
  ClassDef& function(std::string declaration, uint8_t functionFlags = 0, std::vector<uint8_t> code = {},
                     uint8_t registers = 0);
  ClassDef& entry(std::string entryName, int32_t value);
  ClassDef& base(uint32_t importIndex);
};

struct ModuleDef {
  uint32_t constantWord = 0;       // the word in front of the pool
  std::vector<uint8_t> constants;  // the pool's bytes
  std::vector<uint32_t> imports;   // name hashes
  std::vector<ClassDef> classes;

  ClassDef& addClass(std::string name, uint8_t kind = kClass, uint8_t flags = 0);
  // Each returns the import index.
  uint32_t importHash(uint32_t hash);
  uint32_t importName(const std::string& name);  // a type, or "Type.member" for a member or variable
  uint32_t importFunction(const std::string& className, const std::string& declaration);
};

// Offsets of what the writer put in a module image, for tests that damage one part of it.
struct ClassLayout {
  uint32_t record = 0;
  uint32_t fieldList = 0;
  uint32_t functionList = 0;
  uint32_t enumList = 0;  // 0 when none was written
  uint32_t baseList = 0;  // 0 when none was written
  std::vector<uint32_t> fields;
  std::vector<uint32_t> functions;
  std::vector<uint32_t> codeBlocks;  // 0 for extern functions
  std::vector<uint32_t> enumEntries;
};

struct ModuleImage {
  std::vector<uint8_t> bytes;
  uint32_t constantPool = 0;
  uint32_t importList = 0;
  uint32_t classList = 0;
  std::vector<ClassLayout> classes;
};

ModuleImage writeModule(const ModuleDef& module);

struct NodeDef {
  std::string name;
  uint32_t firstEntry = 0;
  uint32_t entryCount = 0;
  std::vector<uint32_t> children;  // node indexes
};

struct EntryDef {
  std::string name;
  std::vector<uint8_t> module;  // a module image
};

struct ArchiveDef {
  std::vector<NodeDef> nodes;
  std::vector<EntryDef> entries;
};

struct ArchiveImage {
  std::vector<uint8_t> bytes;
  uint32_t nodeTable = 0;
  uint32_t entryTable = 0;
  std::vector<uint32_t> modules;  // offset of each entry's module image
};

ArchiveImage writeArchive(const ArchiveDef& archive);

// The usual archive: one root node over every module, each entry named after its module's first class.
std::vector<uint8_t> archiveOf(const std::vector<ModuleDef>& modules);

// Little-endian patching of written images.
void putU32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value);
uint32_t getU32(const std::vector<uint8_t>& bytes, uint32_t offset);

// The keys the VM files names under, by the VM's own rules.
uint32_t classHash(const std::string& name);
uint32_t memberHash(const std::string& className, const std::string& member);
uint32_t functionHash(const std::string& className, const std::string& declaration);

}  // namespace talatest

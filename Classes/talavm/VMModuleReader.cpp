/*
 * Reads a script module from its image into the module record. readRoot stores the image bounds,
 * the constant pool and the import list, allocates one import slot per import, and reads each
 * class record. Each class reads its fields and functions, then either an enum list or a reference
 * to its base list, depending on its kind. The first failure stops the read and stores the name of
 * the failing part in what_, which readModule hands back. Records built before the failure stay
 * attached to the module, so its destructor frees them.
 */
#include "talavm/VMModuleReader.h"

#include "talavm/RecordAlloc.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// Module root: four unread bytes, then the constant pool, import list and class list references.
constexpr uint32_t kConstantPoolRef = 20;
// The three list references are u32s at root offsets 20, 24 and 28, so readRoot checks 12 bytes
// from offset 20.
constexpr uint32_t kImportListRef = 24;
constexpr uint32_t kClassListRef = 28;
// Holds the name reference at 0 and the hash at 4. The field, function, enum and base list
// references are at 8, 12, 16 and 20, followed by single bytes at 24 and 25.
constexpr uint32_t kClassRecordSize = 26;
// Holds the name reference at 0, the hash at 4, the type-name reference at 8 and a flags byte at
// 12.
constexpr uint32_t kFieldRecordSize = 13;
// Holds the declaration reference at 0, a u32 at 4, the code reference at 8 and a flags byte at
// 12.
constexpr uint32_t kFunctionRecordSize = 13;
// Holds the name reference at 0 and the signed value at 4.
constexpr uint32_t kEnumEntrySize = 8;
// Only the code head is checked here, not the whole code block.
constexpr uint32_t kCodeHeadSize = 4;
// Flags only the linker sets; an image cannot hand them in (a type would skip its preparation, or
// free a base list that lies in the image).
constexpr uint8_t kLinkerTypeFlags = kTypeOwnsBases | kTypePrepared;

class Reader {
public:
  Reader(VMModule* module, const VMImage& image)
      : module_(module), allocator_(module->allocator), image_(image) {}

  bool readRoot();
  const char* what() const { return what_; }

private:
  bool fail(const char* part) {
    what_ = part;
    return false;
  }
  uint32_t u32(uint64_t offset) const { return image_.u32At(offset); }
  bool readClass(uint32_t at);
  bool readFields(VMObjectType* type, uint32_t listRef);
  bool readFunctions(VMObjectType* type, uint32_t listRef);
  bool readEnumList(VMObjectType* type, uint32_t listRef);
  bool readBaseList(VMObjectType* type, uint32_t listRef);

  VMModule* module_;
  IAllocator* allocator_;
  const VMImage& image_;
  const char* what_ = nullptr;
};

bool Reader::readRoot() {
  if (!image_.fits(kConstantPoolRef, 12)) return fail("module root");
  module_->image = image_.bytes();
  module_->imageEnd = image_.bytes() + image_.limit();
  module_->root = image_.resolve(VMImage::kHeaderSize);

  const uint32_t pool = u32(kConstantPoolRef);
  if (!image_.readU32(pool, &module_->constantWord)) return fail("constant pool");
  // The pool's first word goes to constantWord, and constants points just past it.
  module_->constants = image_.resolve(pool) + 4;

  VMImageList imports;
  if (!image_.list(u32(kImportListRef), &imports)) return fail("import list");
  module_->imports = image_.resolve(imports.items);
  module_->importCount = imports.count;
  module_->slots = allocateZeroed<VMImportSlot>(allocator_, imports.count);
  // If the slots cannot be allocated, slotCount stays 0 while importCount keeps the list's count.
  if (module_->slots) module_->slotCount = imports.count;

  VMImageList classes;
  if (!image_.list(u32(kClassListRef), &classes)) return fail("class list");
  module_->classes = allocateZeroed<VMObjectType*>(allocator_, classes.count);
  // If the class array cannot be allocated, no class is read and the module is left with none.
  for (uint32_t i = 0; i < classes.count && module_->classes; ++i) {
    if (!readClass(image_.item(classes, i))) return false;
  }
  return true;
}

bool Reader::readClass(uint32_t at) {
  if (!image_.fits(at, kClassRecordSize)) return fail("class record");
  const char* name = image_.string(u32(at));
  if (!name) return fail("class name");
  const uint8_t* record = image_.resolve(at);
  const VMObjectType::Record fields{name, u32(at + 4), record[24],
                                    static_cast<uint8_t>(record[25] & ~kLinkerTypeFlags)};
  VMObjectType* type = createRecord<VMObjectType>(allocator_, allocator_, fields);
  // Counted at once, so that the module frees a half-read type with the others.
  module_->classes[module_->classCount++] = type;
  // The field list is read before the function list; either failure ends the whole read.
  if (!readFields(type, u32(at + 8)) || !readFunctions(type, u32(at + 12))) return false;
  if (type->kind == kKindEnum) return readEnumList(type, u32(at + 16));
  // Only class and reference types keep a base list; other kinds have nothing more to read.
  if (type->kind == kKindClass || type->kind == kKindReference) return readBaseList(type, u32(at + 20));
  return true;
}

bool Reader::readFields(VMObjectType* type, uint32_t listRef) {
  VMImageList list;
  if (!image_.list(listRef, &list)) return fail("field list");
  type->fields = allocateZeroed<VMField*>(allocator_, list.count);
  // A failed array allocation skips the loop, leaving the type with no fields.
  for (uint32_t i = 0; i < list.count && type->fields; ++i) {
    const uint32_t at = image_.item(list, i);
    if (!image_.fits(at, kFieldRecordSize)) return fail("field record");
    const char* name = image_.string(u32(at));
    const char* typeName = image_.string(u32(at + 8));
    if (!name || !typeName) return fail("field name");
    VMField* field = createRecord<VMField>(allocator_);
    field->name = name;
    field->hash = u32(at + 4);
    field->typeName = typeName;
    field->flags = image_.resolve(at)[12];
    // fieldCount grows only after a complete field is built, so the count never includes an empty
    // slot.
    type->fields[type->fieldCount++] = field;
  }
  return true;
}

bool Reader::readFunctions(VMObjectType* type, uint32_t listRef) {
  VMImageList list;
  if (!image_.list(listRef, &list)) return fail("function list");
  type->functions = allocateZeroed<VMFunction*>(allocator_, list.count);
  if (type->functions) type->functionCapacity = list.count;
  // The bound is functionCapacity, not list.count, so a failed array allocation reads no function.
  for (uint32_t i = 0; i < type->functionCapacity; ++i) {
    const uint32_t at = image_.item(list, i);
    if (!image_.fits(at, kFunctionRecordSize)) return fail("function record");
    const char* declaration = image_.string(u32(at));
    if (!declaration) return fail("function name");
    const uint8_t flags = image_.resolve(at)[12];
    const uint8_t* code = nullptr;
    // Extern functions carry no code, and their code reference is not read.
    if (!(flags & kFunctionExtern)) {
      const uint32_t codeRef = u32(at + 8);
      if (!image_.fits(codeRef, kCodeHeadSize)) return fail("code block");
      code = image_.resolve(codeRef);
    }
    type->functions[type->functionCount++] =
        createRecord<VMFunction>(allocator_, module_, declaration, u32(at + 4), code, flags);
  }
  return true;
}

// An enum compiled without entries has no enum list: a null reference or a count of 0.
bool Reader::readEnumList(VMObjectType* type, uint32_t listRef) {
  VMImageList list;
  // A zero reference is taken as no list before any read is tried.
  if (listRef == 0) return true;
  if (!image_.list(listRef, &list)) return fail("enum list");
  if (list.count == 0) return true;
  type->enumList = createRecord<VMEnumList>(allocator_, allocator_, list.count);
  for (uint32_t i = 0; i < list.count; ++i) {
    const uint32_t at = image_.item(list, i);
    if (!image_.fits(at, kEnumEntrySize)) return fail("enum entry");
    const char* name = image_.string(u32(at));
    if (!name) return fail("enum entry name");
    VMEnumEntry* entry = createRecord<VMEnumEntry>(allocator_, name, static_cast<int32_t>(u32(at + 4)));
    if (!type->enumList->append(entry)) {
      // A rejected entry is not owned by the list, so it is freed here.
      destroyRecord(allocator_, entry);
      return fail("enum list");
    }
  }
  return true;
}

// Kept in place until link: the linker turns the import indexes into types.
bool Reader::readBaseList(VMObjectType* type, uint32_t listRef) {
  VMImageList list;
  if (!image_.list(listRef, &list)) return fail("base list");
  type->baseCount = list.count;
  // This points into the image, so the base list is valid only while the image is.
  type->baseImports = image_.resolve(list.items);
  return true;
}

}  // namespace

bool readModule(VMModule* module, const VMImage& image, const char** what) {
  Reader reader(module, image);
  if (reader.readRoot()) return true;
  *what = reader.what();
  return false;
}

}  // namespace talavm

/*
 * Lays out module and archive images as little-endian byte vectors through Buffer, which only
 * appends bytes and patches words at offsets it has already written. Each writer first reserves
 * fixed-size records and lists of zero words, then appends strings, nested records and code after
 * them and patches their offsets back in, so a record's position is known before its contents
 * exist. writeModule emits the header, a root of three references, the constant pool, the imports
 * and every class through writeClass, which writes fields, functions, enum entries and bases in
 * that order. writeArchive wraps finished module images in node and entry tables, and archiveOf
 * builds the one-node archive.
 */
#include "support/archive/ArchiveWriter.h"

#include <utility>

#include "talavm/NameHash.h"

namespace talatest {

namespace {

constexpr uint32_t kMagic = 0x4E494258;
constexpr uint32_t kRootMark = 0x00040102;  // the bytes 2, 1, 4, 0

// Appends little-endian data; references are offsets from the first byte.
class Buffer {
public:
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  // u8 and u32 return the offset they wrote at, which callers keep in order to patch it later or
  // to point at it.
  uint32_t u8(uint8_t v) {
    bytes_.push_back(v);
    return size() - 1;
  }
  uint32_t u32(uint32_t v) {
    const uint32_t at = size();
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return at;
  }
  void bytes(const std::vector<uint8_t>& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
  // Pads with zero bytes until the size is a multiple of n; a size that is already aligned adds
  // nothing.
  void align(uint32_t n) {
    while (size() % n != 0) bytes_.push_back(0);
  }
  // Overwrites four bytes already written, so the offset plus 4 must not pass the current size.
  void patch(uint32_t at, uint32_t v) { putU32(bytes_, at, v); }
  // A string: its length in the unread word, the text, a NUL.
  uint32_t string(const std::string& text) {
    // The string starts 4-aligned and is padded after its NUL, so "ab" takes 4 + 2 + 1 bytes plus
    // 1 pad, 8 in all, and the next write stays aligned.
    align(4);
    const uint32_t at = u32(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    align(4);
    return at;
  }
  // A list of `count` u32 items to be patched in later; returns the offset of the count word.
  uint32_t list(size_t count) {
    align(4);
    const uint32_t at = u32(static_cast<uint32_t>(count));
    // Item i sits at the returned offset + 4 + 4 * i, the formula every caller uses when patching
    // items in.
    for (size_t i = 0; i < count; ++i) u32(0);
    return at;
  }
  // Sixteen bytes: magic at 0, two marker bytes and the version at 4 to 6, the total size at 8,
  // then a zero word; it returns 0 whatever the buffer holds, so it has to be the first write.
  uint32_t header() {
    u32(kMagic);
    u8(0x34);
    u8(0x12);
    u8(2);   // version
    u8(0);   // reserved
    u32(0);  // total size, set by finish()
    u32(0);  // unread
    return 0;
  }
  std::vector<uint8_t> finish() {
    align(4);
    // The total size is patched into byte 8 after the final padding, so it is a multiple of 4; the
    // bytes are moved out, so no write should follow.
    patch(8, size());
    return std::move(bytes_);
  }

private:
  std::vector<uint8_t> bytes_;
};

// A field record is four words: the name's offset at +0, the hash at +4, the type name's offset at
// +8 and the flags byte at +12; both strings follow the record and are patched in.
void writeField(Buffer& out, const ClassDef& cls, const FieldDef& field, ClassLayout& layout) {
  out.align(4);
  const uint32_t record = out.size();
  out.u32(0);
  // An explicit hash replaces the one derived from the class and field names, which lets a test
  // build a mismatched key.
  out.u32(field.hash.value_or(memberHash(cls.name, field.name)));
  out.u32(0);
  out.u8(field.flags);
  out.patch(record, out.string(field.name));
  out.patch(record + 8, out.string(field.type));
  layout.fields.push_back(record);
}

// A function record has the field record's shape, with the declaration at +0 and the code block's
// offset at +8 in place of a type.
void writeFunction(Buffer& out, const ClassDef& cls, const FunctionDef& fn, ClassLayout& layout) {
  out.align(4);
  const uint32_t record = out.size();
  out.u32(0);
  out.u32(fn.hash.value_or(functionHash(cls.name, fn.declaration)));
  out.u32(0);
  out.u8(fn.flags);
  out.patch(record, out.string(fn.declaration));
  uint32_t code = 0;
  // Extern functions get no code block: +8 stays 0 and 0 is pushed to codeBlocks, which keeps that
  // list index-aligned with functions.
  if ((fn.flags & kExtern) == 0) {
    out.align(4);
    code = out.size();
    // The four-byte code head is a zero byte, the register count and two zero bytes; the
    // instruction bytes follow it directly.
    out.u8(0);
    out.u8(fn.registers);
    out.u8(0);
    out.u8(0);
    out.bytes(fn.code);
    out.patch(record + 8, code);
  }
  layout.functions.push_back(record);
  layout.codeBlocks.push_back(code);
}

// A class record is six words (name, hash, field list, function list, enum list, base list at +0
// to +20), then the kind and flags bytes at +24 and +25; each list item is patched with a record's
// offset as soon as that record is written.
ClassLayout writeClass(Buffer& out, const ClassDef& cls) {
  ClassLayout layout;
  out.align(4);
  layout.record = out.size();
  for (int i = 0; i < 6; ++i) out.u32(0);
  out.u8(cls.kind);
  out.u8(cls.flags);
  out.patch(layout.record, out.string(cls.name));
  out.patch(layout.record + 4, cls.hash.value_or(classHash(cls.name)));

  layout.fieldList = out.list(cls.fields.size());
  out.patch(layout.record + 8, layout.fieldList);
  for (size_t i = 0; i < cls.fields.size(); ++i) {
    writeField(out, cls, cls.fields[i], layout);
    // For the third field this patches fieldList + 12 with the offset of the record just written.
    out.patch(layout.fieldList + 4 + 4 * static_cast<uint32_t>(i), layout.fields.back());
  }

  layout.functionList = out.list(cls.functions.size());
  out.patch(layout.record + 12, layout.functionList);
  for (size_t i = 0; i < cls.functions.size(); ++i) {
    writeFunction(out, cls, cls.functions[i], layout);
    out.patch(layout.functionList + 4 + 4 * static_cast<uint32_t>(i), layout.functions.back());
  }

  // With no entries, no enum list is written, and +16 and layout.enumList stay 0; the check is on
  // the entries, not on the kind.
  if (!cls.enumEntries.empty()) {
    layout.enumList = out.list(cls.enumEntries.size());
    out.patch(layout.record + 16, layout.enumList);
    for (size_t i = 0; i < cls.enumEntries.size(); ++i) {
      out.align(4);
      const uint32_t entry = out.u32(0);
      out.u32(static_cast<uint32_t>(cls.enumEntries[i].value));
      out.patch(entry, out.string(cls.enumEntries[i].name));
      out.patch(layout.enumList + 4 + 4 * static_cast<uint32_t>(i), entry);
      layout.enumEntries.push_back(entry);
    }
  }

  // Only kClass and kRefType get a base list, even one with count 0; bases are stored as the
  // import indexes given, not as hashes.
  if (cls.kind == kClass || cls.kind == kRefType) {
    layout.baseList = out.list(cls.bases.size());
    out.patch(layout.record + 20, layout.baseList);
    for (size_t i = 0; i < cls.bases.size(); ++i) {
      out.patch(layout.baseList + 4 + 4 * static_cast<uint32_t>(i), cls.bases[i]);
    }
  }
  return layout;
}

}  // namespace

// The hash is left empty so that writeField falls back to memberHash.
ClassDef& ClassDef::field(std::string fieldName, std::string type, uint8_t fieldFlags) {
  fields.push_back({std::move(fieldName), std::move(type), fieldFlags, std::nullopt});
  return *this;
}

ClassDef& ClassDef::function(std::string declaration, uint8_t functionFlags, std::vector<uint8_t> code,
                             uint8_t registers) {
  functions.push_back({std::move(declaration), functionFlags, registers, std::move(code), std::nullopt});
  return *this;
}

ClassDef& ClassDef::entry(std::string entryName, int32_t value) {
  enumEntries.push_back({std::move(entryName), value});
  return *this;
}

ClassDef& ClassDef::base(uint32_t importIndex) {
  bases.push_back(importIndex);
  return *this;
}

// The returned reference points into classes, so a later addClass that grows the vector
// invalidates it; finish chaining on one class before adding the next.
ClassDef& ModuleDef::addClass(std::string name, uint8_t kind, uint8_t flags) {
  ClassDef cls;
  cls.name = std::move(name);
  cls.kind = kind;
  cls.flags = flags;
  classes.push_back(std::move(cls));
  return classes.back();
}

// Indexes count from 0 in call order; importing the same hash twice gives two slots.
uint32_t ModuleDef::importHash(uint32_t hash) {
  imports.push_back(hash);
  return static_cast<uint32_t>(imports.size() - 1);
}

uint32_t ModuleDef::importName(const std::string& name) {
  return importHash(classHash(name));
}

uint32_t ModuleDef::importFunction(const std::string& className, const std::string& declaration) {
  return importHash(functionHash(className, declaration));
}

ModuleImage writeModule(const ModuleDef& module) {
  ModuleImage image;
  Buffer out;
  out.header();
  out.u32(0);  // four unread bytes
  // Root words follow the unread word at 16: references to the constant pool, the import list and
  // the class list at root, root + 4 and root + 8.
  const uint32_t root = out.u32(0);
  out.u32(0);
  out.u32(0);

  // The pool's bytes start 8-aligned so that 8-byte constants can be read in place.
  out.u32(0);
  // After the 16-byte header and four words, this word lands at 36 and the pool's bytes at 40;
  // constantPool records 36, which is also the root's first reference.
  image.constantPool = out.u32(module.constantWord);
  out.bytes(module.constants);
  out.patch(root, image.constantPool);

  // Import slots hold the hashes themselves, item i at importList + 4 + 4 * i.
  image.importList = out.list(module.imports.size());
  for (size_t i = 0; i < module.imports.size(); ++i) {
    out.patch(image.importList + 4 + 4 * static_cast<uint32_t>(i), module.imports[i]);
  }
  out.patch(root + 4, image.importList);

  image.classList = out.list(module.classes.size());
  out.patch(root + 8, image.classList);
  for (size_t i = 0; i < module.classes.size(); ++i) {
    image.classes.push_back(writeClass(out, module.classes[i]));
    out.patch(image.classList + 4 + 4 * static_cast<uint32_t>(i), image.classes.back().record);
  }
  image.bytes = out.finish();
  return image;
}

ArchiveImage writeArchive(const ArchiveDef& archive) {
  ArchiveImage image;
  Buffer out;
  out.header();
  // The archive root: the mark word at 16, the node count at 20, the node table reference at 24,
  // the entry count at 28 and the entry table reference at 32.
  out.u32(kRootMark);
  out.u32(static_cast<uint32_t>(archive.nodes.size()));
  const uint32_t root = out.u32(0);
  out.u32(static_cast<uint32_t>(archive.entries.size()));
  out.u32(0);

  // All node records, 20 bytes each, are written first so that node i sits at nodeTable + 20 * i
  // (node 2 at +40); in a record the entry count at +4 comes before the first entry at +8.
  image.nodeTable = out.size();
  for (size_t i = 0; i < archive.nodes.size(); ++i) {
    const NodeDef& node = archive.nodes[i];
    out.u32(0);
    out.u32(node.entryCount);
    out.u32(node.firstEntry);
    out.u32(static_cast<uint32_t>(node.children.size()));
    out.u32(0);
  }
  out.patch(root, image.nodeTable);
  for (size_t i = 0; i < archive.nodes.size(); ++i) {
    const uint32_t record = image.nodeTable + 20 * static_cast<uint32_t>(i);
    out.patch(record, out.string(archive.nodes[i].name));
    // Children are stored as node indexes right after the node's name, and the reference at +16 is
    // set even when there are none.
    const uint32_t children = out.size();
    for (uint32_t child : archive.nodes[i].children) out.u32(child);
    out.patch(record + 16, children);
  }

  image.entryTable = out.size();
  for (size_t i = 0; i < archive.entries.size(); ++i) {
    out.u32(0);
    out.u32(0);
  }
  out.patch(root + 8, image.entryTable);
  for (size_t i = 0; i < archive.entries.size(); ++i) {
    const uint32_t record = image.entryTable + 8 * static_cast<uint32_t>(i);
    out.patch(record, out.string(archive.entries[i].name));
    // Each module image starts 16-aligned after its entry's name; its offset goes to the record's
    // +4 and to image.modules, while its length is not stored.
    out.align(16);
    image.modules.push_back(out.size());
    out.patch(record + 4, out.size());
    out.bytes(archive.entries[i].module);
  }
  image.bytes = out.finish();
  return image;
}

std::vector<uint8_t> archiveOf(const std::vector<ModuleDef>& modules) {
  ArchiveDef archive;
  // A single node with an empty name and no children, whose entries run from 0 over every module.
  archive.nodes.push_back({"", 0, static_cast<uint32_t>(modules.size()), {}});
  for (const ModuleDef& module : modules) {
    // A module with no classes gives an entry with an empty name.
    archive.entries.push_back(
        {module.classes.empty() ? "" : module.classes.front().name, writeModule(module).bytes});
  }
  return writeArchive(archive).bytes;
}

// Neither helper checks bounds: offset + 4 must not exceed the vector's size.
void putU32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getU32(const std::vector<uint8_t>& bytes, uint32_t offset) {
  return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 | uint32_t{bytes[offset + 2]} << 16 |
         uint32_t{bytes[offset + 3]} << 24;
}

uint32_t classHash(const std::string& name) {
  return talavm::nameHash(name.c_str());
}

uint32_t memberHash(const std::string& className, const std::string& member) {
  return talavm::memberHash(className.c_str(), member.c_str());
}

uint32_t functionHash(const std::string& className, const std::string& declaration) {
  return talavm::functionHash(className.c_str(), declaration.c_str());
}

}  // namespace talatest

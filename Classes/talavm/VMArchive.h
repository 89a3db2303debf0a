#pragma once

#include <cstdint>

#include "talavm/VMBase.h"
#include "talavm/VMImage.h"

namespace talavm {

// One node of an archive's namespace tree (20 bytes in the image).
struct VMArchiveNode {
  const char* name = nullptr;
  uint32_t entryCount = 0;
  uint32_t firstEntry = 0;
  uint32_t childCount = 0;
  uint32_t childList = 0;  // reference to childCount u32 node indexes
};

// One entry of an archive's entry table (8 bytes in the image): a named module image.
struct VMArchiveEntry {
  const char* name = nullptr;
  VMImage module;
};

// A loaded "XBIN" archive image. It reads the bytes in place; the owner keeps them alive and unchanged
// for as long as the VM that loaded them. Node and entry indexes are bounded by the root's counts.
class VMArchive : public VMBase {
public:
  static constexpr uint32_t kRoot = 16;
  static constexpr uint32_t kRootSize = 20;
  static constexpr uint32_t kNodeSize = 20;
  static constexpr uint32_t kEntrySize = 8;

  VMArchive(const uint8_t* image, uint64_t length);

  bool isValid() const { return image_.isValid(); }
  const uint8_t* image() const { return image_.bytes(); }
  const uint8_t* resolve(uint32_t ref) const { return image_.resolve(ref); }
  // The root record, null when the header fails or the record does not fit.
  const uint8_t* root() const;
  // The tables, null when the header fails or their reference is invalid.
  const uint8_t* nodeTable() const { return image_.resolve(nodeTable_); }
  const uint8_t* entryTable() const { return image_.resolve(entryTable_); }
  uint32_t nodeCount() const { return nodeCount_; }
  uint32_t entryCount() const { return entryCount_; }

  // False when the index is out of range or the record cannot be read whole.
  bool node(uint32_t index, VMArchiveNode* out) const;
  // False when the record cannot be read whole: entries are bounded by the bytes, not by entryCount(),
  // which names them for diagnostics only.
  bool entry(uint32_t index, VMArchiveEntry* out) const;
  // The end of the entry range that loading takes: follow the chain of last children from `node`; at a
  // node without children the end is its first entry plus its entry count. False when the chain names a
  // node that cannot be read or comes back to a node it passed.
  bool entryEnd(const VMArchiveNode& node, uint64_t* end) const;

private:
  VMImage image_;
  bool rootReadable_ = false;
  uint32_t nodeCount_ = 0;
  uint32_t nodeTable_ = 0;
  uint32_t entryCount_ = 0;
  uint32_t entryTable_ = 0;
};

}  // namespace talavm

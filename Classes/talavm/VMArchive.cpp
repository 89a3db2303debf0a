#include "talavm/VMArchive.h"

namespace talavm {

VMArchive::VMArchive(const uint8_t* image, uint64_t length) : image_(image, length) {
  rootReadable_ = image_.fits(kRoot, kRootSize);
  if (!rootReadable_) return;
  nodeCount_ = image_.u32At(kRoot + 4);
  nodeTable_ = image_.u32At(kRoot + 8);
  entryCount_ = image_.u32At(kRoot + 12);
  entryTable_ = image_.u32At(kRoot + 16);
}

const uint8_t* VMArchive::root() const {
  return rootReadable_ ? image_.resolve(kRoot) : nullptr;
}

bool VMArchive::node(uint32_t index, VMArchiveNode* out) const {
  const uint64_t at = nodeTable_ + uint64_t{kNodeSize} * index;
  if (index >= nodeCount_ || nodeTable_ < VMImage::kHeaderSize || !image_.fits(at, kNodeSize)) return false;
  out->name = image_.string(image_.u32At(at));
  out->entryCount = image_.u32At(at + 4);
  out->firstEntry = image_.u32At(at + 8);
  out->childCount = image_.u32At(at + 12);
  out->childList = image_.u32At(at + 16);
  return true;
}

bool VMArchive::entry(uint32_t index, VMArchiveEntry* out) const {
  const uint64_t at = entryTable_ + uint64_t{kEntrySize} * index;
  // Bounded by the bytes alone: the root's entry count is for diagnostics, not for loading.
  if (entryTable_ < VMImage::kHeaderSize || !image_.fits(at, kEntrySize)) return false;
  out->name = image_.string(image_.u32At(at));
  out->module = image_.nested(image_.u32At(at + 4));
  return true;
}

bool VMArchive::entryEnd(const VMArchiveNode& start, uint64_t* end) const {
  VMArchiveNode node = start;
  // A chain longer than the node table must pass some node twice. The table holds no more nodes than
  // fit in the bytes, whatever count the root claims.
  const uint64_t readable = image_.limit() > nodeTable_ ? (image_.limit() - nodeTable_) / kNodeSize : 0;
  const uint64_t nodes = readable < nodeCount_ ? readable : nodeCount_;
  for (uint64_t steps = 0; node.childCount != 0; ++steps) {
    const uint64_t listBytes = uint64_t{4} * node.childCount;
    if (steps == nodes || node.childList < VMImage::kHeaderSize ||
        !image_.fits(node.childList, listBytes) ||
        !this->node(image_.u32At(node.childList + listBytes - 4), &node)) {
      return false;
    }
  }
  *end = uint64_t{node.firstEntry} + node.entryCount;
  return true;
}

}  // namespace talavm

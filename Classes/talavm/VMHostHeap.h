#pragma once

#include <cstdint>
#include <optional>

#include "talavm/TalaSetting.h"
#include "talavm/VMFirstFitHeap.h"

namespace talavm {

// The collector heap as the scene host sets it up: one block taken from malloc, managed by a
// first-fit heap whose allocate and free become the settings' heap allocator, with the block as the
// heap range, and the host's pool table. The host keeps one for the whole run; the block outlives
// every VMCore built over it.
class VMHostHeap {
public:
  static constexpr std::uint64_t kBlockBytes = 2097152;

  explicit VMHostHeap(std::uint64_t bytes = kBlockBytes);
  ~VMHostHeap();
  VMHostHeap(const VMHostHeap&) = delete;
  VMHostHeap& operator=(const VMHostHeap&) = delete;

  // The settings' heap allocator, heap range and pool table. The allocator's callbacks reach the heap
  // installed last.
  void install(TalaSetting& settings);

  // Size classes 8 to 512 bytes with 512, 384, 384, 384, 256, 64 and 12 blocks.
  static const VMPoolTable& poolTable();

  void* block() const { return block_; }
  std::uint64_t bytes() const { return bytes_; }
  // Null when the block could not be taken.
  VMFirstFitHeap* heap() { return heap_ ? &*heap_ : nullptr; }

private:
  static void* allocate(std::uint64_t bytes);
  static void release(void* payload);

  static VMHostHeap* installed_;

  void* block_;
  std::uint64_t bytes_;
  std::optional<VMFirstFitHeap> heap_;
};

}  // namespace talavm

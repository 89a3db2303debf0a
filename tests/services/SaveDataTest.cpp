// The save record byte by byte: defaults, checksum and the test of a stored copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ServiceFixture.h"
#include "save/SaveData.h"
#include "save/SaveEntry.h"

namespace {

using save::EntryCheck;
using save::SaveData;
using servicestest::bytesOf;

SaveData defaults() {
  SaveData record{};
  record.setDefault();
  return record;
}

TEST(SaveDataTest, DefaultRecordByteByByte) {
  // (offset, bytes) of every byte that is not zero; everything else must be zero.
  struct Expected {
    std::size_t offset;
    std::vector<unsigned char> bytes;
  };
  // The default record is 1280 bytes. This table lists only its nonzero bytes, so any other byte
  // that setDefault leaves nonzero fails the comparison.
  std::vector<Expected> table = {
      {0, {1, 0, 0, 0}},  // version
      {52, {1}},          // costume 0 owned
      {83, {1, 1, 1, 1}},  // ctrlDefault, bgmOn, seOn, first
      {89, {1}},          // firstShop
  };
  // Challenge entries are 32 bytes each, starting at offset 316. Bytes 4 and 5 of each hold
  // "playable" and a flag that is always 1. For n = 2 they sit at 316 + 64 + 4 = 384. Entries 25
  // and 26 start unplayable.
  for (int n = 0; n < 27; ++n) {
    const bool playable = n != 25 && n != 26;
    table.push_back({316 + 32 * static_cast<std::size_t>(n) + 4, {static_cast<unsigned char>(playable), 1}});
  }
  std::vector<unsigned char> want(1280, 0);
  for (const Expected& e : table) std::memcpy(want.data() + e.offset, e.bytes.data(), e.bytes.size());
  EXPECT_EQ(bytesOf(defaults()), want);
}

TEST(SaveDataTest, DefaultsLeaveThePaddingAlone) {
  SaveData record{};
  // Filling the record with 0xAB first shows which bytes setDefault never writes. Bytes 314 and
  // 315 keep 0xAB, while the reserved bytes 313 and 13 are zeroed.
  std::memset(&record, 0xAB, sizeof record);
  record.setDefault();
  const auto bytes = bytesOf(record);
  EXPECT_EQ(bytes[314], 0xAB);
  EXPECT_EQ(bytes[315], 0xAB);
  EXPECT_EQ(bytes[313], 0);  // reserved bytes are cleared
  EXPECT_EQ(bytes[13], 0);
}

TEST(SaveDataTest, ChecksumCountsTheChecksumWordAsZero) {
  SaveData record{};
  record.version = 1;
  record.serial = 1;
  record.calcChecksum();
  // The sum is version 1 plus serial 1; the checksum word counts as zero, so a stale 12345 in it
  // does not change computeChecksum.
  EXPECT_EQ(record.checksum, 2);
  record.checksum = 12345;
  EXPECT_EQ(record.computeChecksum(), 2);

  // Words wrap modulo 2^32.
  record.common.money = -1;
  record.common.medalCount = 5;
  // Money -1 is the word 0xFFFFFFFF, and 1 + 1 + 0xFFFFFFFF + 5 wraps to 6.
  record.calcChecksum();
  EXPECT_EQ(record.checksum, 6);
}

TEST(SaveDataTest, FlagsReadTheirLowestBit) {
  // Only bit 0 decides the truth value, so bits 2 read false and bits 3 read true. Assigning a
  // bool stores exactly 1 or 0.
  save::Flag flag{2};
  EXPECT_FALSE(flag);
  flag.bits = 3;
  EXPECT_TRUE(flag);
  flag = true;
  EXPECT_EQ(flag.bits, 1);
  flag = false;
  EXPECT_EQ(flag.bits, 0);
}

// A stored copy: valid with `serial`, then damaged by `change`.
std::vector<unsigned char> storedCopy(std::uint32_t serial, void (*change)(SaveData&) = nullptr) {
  SaveData record = defaults();
  record.isValid = true;
  record.serial = serial;
  record.calcChecksum();
  // change runs after the checksum is computed. A change that does not call calcChecksum itself,
  // such as money += 1, therefore leaves a mismatch.
  if (change) change(record);
  return bytesOf(record);
}

TEST(SaveDataTest, StoredCopyValidity) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::uint32_t best;
    EntryCheck want;
  };
  auto resized = [](std::size_t size) {
    auto bytes = storedCopy(5);
    bytes.resize(size);
    return bytes;
  };
  // The serial must be nonzero and strictly above the best so far. isValid is judged by its low
  // bit alone, which is why 3 passes. Every size other than 1280 is damaged.
  const Case cases[] = {
      {"missing", {}, 0, EntryCheck::Empty},
      {"1279 bytes", resized(1279), 0, EntryCheck::Damaged},
      {"1281 bytes", resized(1281), 0, EntryCheck::Damaged},
      {"version 2", storedCopy(5, [](SaveData& r) { r.version = 2, r.calcChecksum(); }), 0, EntryCheck::Damaged},
      {"isValid 0", storedCopy(5, [](SaveData& r) { r.isValid.bits = 0, r.calcChecksum(); }), 0, EntryCheck::Damaged},
      {"isValid 2", storedCopy(5, [](SaveData& r) { r.isValid.bits = 2, r.calcChecksum(); }), 0, EntryCheck::Damaged},
      {"isValid 3", storedCopy(5, [](SaveData& r) { r.isValid.bits = 3, r.calcChecksum(); }), 0, EntryCheck::Accepted},
      {"bad checksum", storedCopy(5, [](SaveData& r) { r.common.money += 1; }), 0, EntryCheck::Damaged},
      {"serial 0", storedCopy(0), 0, EntryCheck::Damaged},
      {"serial equal to the best", storedCopy(5), 5, EntryCheck::NotNewer},
      {"serial below the best", storedCopy(4), 5, EntryCheck::NotNewer},
      {"serial above the best", storedCopy(6), 5, EntryCheck::Accepted},
      {"serial 4294967295", storedCopy(4294967295u), 4294967294u, EntryCheck::Accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData record{};
    // An empty case is passed as a null pointer with size 0, which must give Empty, not Damaged.
    EXPECT_EQ(save::checkEntry(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(), c.best, record), c.want);
    if (c.want == EntryCheck::Accepted) {
      EXPECT_EQ(bytesOf(record), c.bytes);
    }
  }
}

TEST(SaveDataTest, EntryOfAnotherSizeLeavesTheRecordAlone) {
  // The size check rejects the entry before any byte is copied, so the record stays all zero
  // rather than taking 0xEE.
  std::vector<unsigned char> longer(4096, 0xEE);
  SaveData record{};
  EXPECT_EQ(save::checkEntry(longer.data(), longer.size(), 0, record), EntryCheck::Damaged);
  EXPECT_EQ(bytesOf(record), std::vector<unsigned char>(1280, 0));
}

}  // namespace

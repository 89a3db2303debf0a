/*
 * Checks the byte layout of talavm::ScriptBool. Default construction writes zero to all eight
 * bytes. Assignment writes only byte 0. The truth value comes from bit 0 alone, so other bytes and
 * higher bits never change it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "talavm/ScriptBool.h"

namespace {

// Reads the object's raw bytes in memory order, so each test can see exactly which bytes an
// operation wrote.
unsigned char byteAt(const talavm::ScriptBool& b, int i) {
  return reinterpret_cast<const unsigned char*>(&b)[i];
}

TEST(ScriptBool, DefaultZeroesAllEightBytes) {
  alignas(8) unsigned char storage[8];
  std::memset(storage, 0xAB, sizeof storage);
  // Placement new over 0xAB-filled storage makes the constructor itself, not zeroed memory,
  // responsible for every zero byte.
  auto* b = new (storage) talavm::ScriptBool();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(byteAt(*b, i), 0) << i;
  EXPECT_FALSE(*b);
}

TEST(ScriptBool, WritesOnlyTheFirstByteAndReadsBitZero) {
  talavm::ScriptBool b;
  std::memset(static_cast<void*>(&b), 0xFE, sizeof b);  // bit 0 clear, garbage elsewhere
  EXPECT_FALSE(b);
  b = true;
  EXPECT_EQ(byteAt(b, 0), 1);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(byteAt(b, i), 0xFE) << i;
  EXPECT_TRUE(b);
  std::memset(static_cast<void*>(&b), 0x03, 1);  // a script may leave other bits set: only bit 0 counts
  EXPECT_TRUE(b);
  talavm::ScriptBool copy(b);
  EXPECT_EQ(byteAt(copy, 0), 1);
}

}  // namespace

/*
 * Pins the name hashing that keys the VM's lookup tables: the hash of a text, the key text cut
 * from a declaration, and the function and member keys built from a class name and that key text.
 * The expected hashes are fixed constants, so any change to the hash or to how keys are cut fails
 * here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "talavm/NameHash.h"

namespace {

using talavm::nameHash;

TEST(NameHash, PinnedValues) {
  // CRC-32C without the final inversion: the complement of the published check values.
  const struct {
    const char* text;
    std::uint32_t hash;
  } cases[] = {
      {"", 0xFFFFFFFFu},
      {"abc", 0xC9B4C048u},
      {"123456789", 0x1CF96D7Cu},  // ~0xE3069283, the standard check value
      {"Tala.Array", 0x316472FBu},
      {"B2dw.Body.setNode(Cocos2d.INode)", 0x5393190Au},
  };
  for (const auto& c : cases) EXPECT_EQ(nameHash(c.text), c.hash) << '"' << c.text << '"';
  // The raw crc32c over the three bytes agrees with nameHash("abc"), so nameHash hashes the text
  // bytes without the terminator.
  EXPECT_EQ(talavm::crc32c("abc", 3), 0xC9B4C048u);
}

TEST(NameHash, DeclarationKeyText) {
  const struct {
    const char* declaration;
    const char* key;
  } cases[] = {
      {"void setNode(Cocos2d.INode)", "setNode(Cocos2d.INode)"},
      {"void setNode(Cocos2d.INode,Cocos2d.INode)", "setNode(Cocos2d.INode,Cocos2d.INode)"},
      {"register first()", "first()"},
      {"const register first()const", "first()const"},
      {"void this()", "this()"},
      {"Tala.FixedString substr(int,int)const", "substr(int,int)const"},
      {"first()", "first()"},                // no blank before "(": the whole declaration
      {"no parenthesis here", "no parenthesis here"},
      {"", ""},
  };
  // The key text starts after the last blank before "(": "const register first()const" gives
  // "first()const", so result words and leading qualifiers drop out while a trailing const stays.
  for (const auto& c : cases) EXPECT_STREQ(talavm::declarationKeyText(c.declaration), c.key) << c.declaration;
}

TEST(NameHash, MemberKeysHashClassPointAndKeyText) {
  const struct {
    const char* className;
    const char* declaration;
    std::uint32_t key;  // hash of the full key text, pinned
  } cases[] = {
      {"B2dw.Body", "void setNode(Cocos2d.INode)", 0x5393190Au},
      {"Tala.Array", "register first()", 0x3C44AE69u},
      {"Tala.Array", "const register first()const", 0xA910709Eu},
      {"Tala.Delegate", "void this()", 0xBA9FEADBu},
  };
  // Each function key must equal the plain hash of "class.keytext"; building that text here checks
  // the composition as well as the pinned value.
  for (const auto& c : cases) {
    EXPECT_EQ(talavm::functionHash(c.className, c.declaration), c.key) << c.declaration;
    const std::string full = std::string(c.className) + "." + talavm::declarationKeyText(c.declaration);
    EXPECT_EQ(nameHash(full.c_str()), c.key) << full;
  }
  EXPECT_EQ(talavm::memberHash("Zem.Vector2", "x"), 0x6A7DCD3Eu);
  // Two declarations differing only in their result word are one key.
  EXPECT_EQ(talavm::functionHash("T", "int f(int)"), talavm::functionHash("T", "float f(int)"));
}

}  // namespace

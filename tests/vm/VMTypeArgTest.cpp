/*
 * Tests VMTypeArg, which describes a type argument either as a primitive value kind with no type
 * or as a VMObjectType pointer plus an element size. The tests check its names, element sizes and
 * kind predicates, how a native reads one from two stack slots, how values are loaded and stored
 * by element size, and when an object type offers enum entries.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "talavm/VMCallContext.h"
#include "talavm/RecordAlloc.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"
#include "VmFixture.h"

namespace {

using namespace talavm;

// A native type record of one kind, for type arguments.
struct TypeRecord {
  // Wraps a VMObjectType of the given name and kind, allocated through the shared allocator below.
  TypeRecord(const char* name, std::uint32_t kind) : type(&allocator(), name, kind, 0, 0) {}
  static IAllocator& allocator() {
    // One function-local settings object backs every TypeRecord; setAllocator is repeated on each
    // call.
    static TalaSetting settings;
    settings.setAllocator(&vmtest::mallocBytes, &vmtest::freeBytes);
    return settings.allocator();
  }
  VMObjectType type;
};

TEST(VMTypeArg, PredicatesSizesAndNamesByKind) {
  TypeRecord cls("T.Class", kKindClass), enm("T.Enum", kKindEnum), ref("T.Ref", kKindReference),
      pod("T.Pod", kKindPod), raw("T.Raw", kKindRawptr), str("T.Struct", kKindStruct);
  struct Case {
    VMTypeArg arg;
    const char* name;
    std::uint64_t elementSize;
    bool object, scalar, inlined, family;
  };
  // Primitives take 4 bytes except string, wstring and object at 8, and kind 7 has no name and
  // size 0; typed arguments take 8 bytes unless pod or struct, whose given size is used since they
  // are inline.
  const Case cases[] = {
      {VMTypeArg::primitive(kValueBool), "bool", 4, false, true, false, false},
      {VMTypeArg::primitive(kValueUint), "uint", 4, false, true, false, false},
      {VMTypeArg::primitive(kValueInt), "int", 4, false, true, false, false},
      {VMTypeArg::primitive(kValueFloat), "float", 4, false, true, false, false},
      {VMTypeArg::primitive(kValueString), "string", 8, false, true, false, false},
      {VMTypeArg::primitive(kValueWString), "wstring", 8, false, true, false, false},
      {VMTypeArg::primitive(kValueObject), "object", 8, true, false, false, true},
      {VMTypeArg::primitive(7), "", 0, false, true, false, false},
      {VMTypeArg::typed(&cls.type, 0), "T.Class", 8, false, false, false, true},
      {VMTypeArg::typed(&enm.type, 4), "T.Enum", 8, false, false, false, false},
      {VMTypeArg::typed(&ref.type, 0), "T.Ref", 8, false, false, false, true},
      {VMTypeArg::typed(&pod.type, 12), "T.Pod", 12, false, false, true, false},
      {VMTypeArg::typed(&raw.type, 0), "T.Raw", 8, false, false, false, false},
      {VMTypeArg::typed(&str.type, 24), "T.Struct", 24, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.arg.typeName().c_str(), c.name);
    EXPECT_EQ(c.arg.elementSize(), c.elementSize);
    // A primitive is exactly one with no type record.
    EXPECT_EQ(c.arg.isPrimitive(), c.arg.type == nullptr);
    EXPECT_EQ(c.arg.isObject(), c.object);
    EXPECT_EQ(c.arg.isScalar(), c.scalar);
    EXPECT_EQ(c.arg.isInline(), c.inlined);
    EXPECT_EQ(c.arg.isObjectFamily(), c.family);
  }
  EXPECT_TRUE(VMTypeArg::typed(&cls.type, 0).isClass());
  EXPECT_TRUE(VMTypeArg::typed(&enm.type, 0).isEnum());
  EXPECT_TRUE(VMTypeArg::typed(&ref.type, 0).isClassLike());
  EXPECT_TRUE(VMTypeArg::typed(&pod.type, 0).isPod());
  EXPECT_TRUE(VMTypeArg::typed(&raw.type, 0).isRawptr());
  EXPECT_TRUE(VMTypeArg::typed(&str.type, 0).isStruct());
  EXPECT_FALSE(VMTypeArg::typed(&str.type, 0).isPod());
}

// Records the type argument that a native reads from slots 1 and 2.
VMTypeArg readArg;
// Slot 0 is the result word, so the type argument starts at slot 1.
void readTypeArg(VMCallContext* context) { readArg = VMTypeArg::read(context, 1); }

class VMTypeArgRead : public vmtest::VmTest {};

TEST_F(VMTypeArgRead, FromTwoSlots) {
  // Set before the VM is built from these settings.
  settings.setRunnerAllocator(&vmtest::mallocBytes, &vmtest::freeBytes);
  TypeRecord pod("T.Pod", kKindPod);
  VMCore vm(&settings);
  vm.registerFunction("T.Probe", "void Read()", &readTypeArg);
  VMRunner runner(&vm, 8);
  const auto call = [&](std::uint64_t first, std::uint64_t second) {
    ASSERT_TRUE(runner.setEntryPointRequired("T.Probe.Read()"));
    runner.pushWord(0);
    runner.pushWord(first);
    runner.pushWord(second);
    runner.run();
  };
  // A null first word makes a primitive whose kind is the low 32 bits of the second; the upper
  // bits are ignored.
  call(0, 0xFFFFFFFF00000000ull | kValueInt);
  EXPECT_EQ(readArg.type, nullptr);
  EXPECT_EQ(readArg.kind, static_cast<std::uint32_t>(kValueInt)) << "only the low 32 bits count";
  EXPECT_EQ(readArg.size, 0u);
  // With a type pointer, the low 32 bits of the second word give the size, here 0x10 = 16, and the
  // kind stays 0.
  call(reinterpret_cast<std::uintptr_t>(&pod.type), 0xABCD000000000010ull);
  EXPECT_EQ(readArg.type, &pod.type);
  EXPECT_EQ(readArg.kind, 0u);
  EXPECT_EQ(readArg.size, 16u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST(VMTypeArg, LoadAndStoreByElementSize) {
  unsigned char bytes[16];
  std::memset(bytes, 0xEE, sizeof bytes);
  const VMTypeArg i32 = VMTypeArg::primitive(kValueInt);
  // A 4-byte kind stores only the low half, 0x55667788, and leaves bytes[4] at 0xEE.
  i32.store(bytes, 0x1122334455667788ull);
  EXPECT_EQ(i32.load(bytes), 0x55667788u) << "the low half, zero-extended";
  EXPECT_EQ(bytes[4], 0xEE) << "nothing past the 4 bytes";

  const VMTypeArg obj = VMTypeArg::primitive(kValueObject);
  obj.store(bytes, 0x1122334455667788ull);
  EXPECT_EQ(obj.load(bytes), 0x1122334455667788ull);

  // For primitive(3), store writes nothing and load gives 0.
  const VMTypeArg none = VMTypeArg::primitive(3);
  std::memset(bytes, 0xEE, sizeof bytes);
  none.store(bytes, ~0ull);
  EXPECT_EQ(none.load(bytes), 0u);
  EXPECT_EQ(bytes[0], 0xEE);

  TypeRecord str("T.Struct", kKindStruct);
  const VMTypeArg inl = VMTypeArg::typed(&str.type, 6);
  const unsigned char source[6] = {1, 2, 3, 4, 5, 6};
  // For an inline struct the value passed is a source address: store copies its 6 bytes, load
  // gives the storage's own address, and a 0 source clears the 6 bytes without touching the
  // seventh.
  inl.store(bytes, reinterpret_cast<std::uintptr_t>(source));
  EXPECT_EQ(std::memcmp(bytes, source, 6), 0);
  EXPECT_EQ(bytes[6], 0xEE);
  EXPECT_EQ(inl.load(bytes), reinterpret_cast<std::uintptr_t>(bytes)) << "an inline value reads as its address";
  inl.store(bytes, 0);
  EXPECT_EQ(bytes[0] | bytes[5], 0) << "a null source clears the value";
  EXPECT_EQ(bytes[6], 0xEE);
}

TEST(VMTypeArg, EnumEntriesOnlyForEnumsWithAList) {
  TypeRecord enm("T.Enum", kKindEnum), cls("T.Class", kKindClass);
  EXPECT_FALSE(enm.type.hasEnumEntries());
  EXPECT_EQ(enm.type.enumEntries(), nullptr);
  // Only an enum with a list attached reports entries, and enumEntries() returns that list; a
  // class has none.
  enm.type.enumList = createRecord<VMEnumList>(&TypeRecord::allocator(), &TypeRecord::allocator(), 2u);
  EXPECT_TRUE(enm.type.hasEnumEntries());
  EXPECT_EQ(enm.type.enumEntries(), enm.type.enumList);
  EXPECT_FALSE(cls.type.hasEnumEntries());
}

}  // namespace

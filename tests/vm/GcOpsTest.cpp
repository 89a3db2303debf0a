/*
 * Runs the object opcodes new (103), header flags (104) and delete (105) from hand-built script
 * functions. importType writes a type and its payload size into a module import slot for new to
 * read. run executes one function on a new 16-register runner, with an optional object pushed
 * first, and keeps register 0 as well as the result. The tests check that new gives a zeroed,
 * typed block, or null without a report when it cannot be served. They check that delete
 * finalizes, frees and zeroes its register, and that the flags opcode can release a scoped block
 * for the next collection.
 */
#include <gtest/gtest.h>

#include "GcFixture.h"
#include "ScriptCode.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using vmtest::gcLog;
using vmtest::op;
using vmtest::opBx;

// The object opcodes: new (103), header flags (104) and delete (105).
class GcOps : public vmtest::GcTest {
protected:
  // The slot pairs the type pointer with the byte size that new allocates.
  void importType(std::uint32_t slot, VMObjectType* type, std::uint64_t size) {
    code.slot(slot).first = reinterpret_cast<std::uintptr_t>(type);
    code.slot(slot).second = size;
  }
  std::uint64_t run(VMFunction* f, void* argument = nullptr) {
    VMRunner runner(&vm(), 16);
    runner.setEntryFunction({f, code.module()});
    if (argument) runner.pushObject(VMObjectRef::make(argument));
    runner.run();
    // Register 0 is kept apart from the result because delete zeroes the register it names, and
    // the tests read that register.
    lastRegister0 = runner.stackSlot(0)->bits;
    return runner.result();
  }

  // Members are initialized after the base constructor, so this vm() call creates the core with
  // the fixture's logged host heap already set; no test here can change the settings afterwards.
  vmtest::ScriptModule code{vm().allocator(), 4};
  std::uint64_t lastRegister0 = 0;
};

TEST_F(GcOps, NewObjectIsZeroedAndTyped) {
  VMObjectType* type = finalizedClass("Test.Thing", 24);
  importType(0, type, 24);
  // Fill a block with garbage and give it back, so that the next one must be zeroed.
  void* dirty = raw(24);
  std::memset(dirty, 0xCD, 24);
  // The freed block held garbage; the check on the new object's bytes shows that new zeroes what
  // it hands out.
  vm().gcFree(dirty);
  // R1 = new Test.Thing; R0 = R1; return R0.
  VMFunction* make = code.function(2, {opBx(103, 1, 0), op(5, 0, 1), op(vmtest::kReturn)});
  void* object = reinterpret_cast<void*>(static_cast<std::uintptr_t>(run(make)));
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(isLive(object));
  EXPECT_EQ(VMObjectHeader::of(object)->objectType(), type);
  // A typed block carries only the in-use flag, without the raw flag that raw() blocks get.
  EXPECT_EQ(flags(object), kObjectInUse);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(static_cast<unsigned char*>(object)[i], 0) << i;
  EXPECT_TRUE(gcLog().finalized.empty()) << "no constructor, no finalizer";
}

TEST_F(GcOps, NewObjectThatCannotBeServedIsNullWithoutReport) {
  // A payload of 3000000 bytes, which the host heap cannot serve.
  vm().registerClass("Test.Huge", 3000000, 0);
  importType(0, vm().findNativeType("Test.Huge"), 3000000);
  VMFunction* make = code.function(2, {op(2, 1), opBx(103, 1, 0), op(5, 0, 1), op(vmtest::kReturn)});
  // new yields null and, unlike gcAllocFor, reports nothing.
  EXPECT_EQ(run(make), 0u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(GcOps, DeleteFinalizesFreesAndClearsTheRegister) {
  VMObjectType* type = finalizedClass("Test.Thing", 16);
  void* object = this->object(type);
  // delete R0 (the argument); delete R1 (null: nothing).
  VMFunction* remove = code.function(2, {op(105, 0), op(105, 1), op(vmtest::kReturn)}, kFunctionExported);
  run(remove, object);
  // delete zeroed the argument's register after freeing the object.
  EXPECT_EQ(lastRegister0, 0u);
  EXPECT_FALSE(isLive(object));
  EXPECT_EQ(finalizedCount(object), 1u);
}

TEST_F(GcOps, HeaderFlagsReleaseAScopedBlock) {
  void* scoped = raw(16);
  flags(scoped) |= kObjectScoped;
  // Constant 0 holds the flag bits that the flags opcode applies to the object in register 0.
  code.constant<std::uint32_t>(0, kObjectReleased);
  VMFunction* release = code.function(1, {opBx(104, 0, 0), op(vmtest::kReturn)}, kFunctionExported);
  run(release, scoped);
  // The released bit is added to the existing flags, and the scoped bit stays.
  EXPECT_EQ(flags(scoped), kObjectInUse | kObjectRaw | kObjectScoped | kObjectReleased);
  gc().collect();
  // Scoped and released together, the block is swept like any unreferenced one.
  EXPECT_FALSE(isLive(scoped));
}

}  // namespace

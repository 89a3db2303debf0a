// Script objects made by natives through a runner (VMRunner::newObject), kept by static structs and
// finalized by script code, over the host's collector heap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ArchiveVmFixture.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/NameHash.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMField.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMInstanceRequest.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using talatest::CodeBuilder;
using vmtest::events;

// Collects the values passed to "N.Note.note(int)". It is a function-local static so that the
// captureless native lambda can reach it, and it is cleared for each test.
std::vector<int>& notes() {
  static std::vector<int> list;
  return list;
}

// "T.Box" {T.Obj ref; int n}, "T.Obj" {int v} with "this()" (v = 7, Holder.box = {this, 42}) and a
// script "~this()" that notes box.n + v through the native "N.Note.note(int)", and "T.Holder" with the
// static "box" (marked as holding references) and no constructor.
std::vector<std::uint8_t> objectArchive() {
  talatest::ModuleDef module;
  talatest::ConstantPool pool(module.constants);
  module.addClass("T.Box", talatest::kStruct).field("ref", "T.Obj").field("n", "int");
  // Import indices are narrowed to their operand widths: 16 bits for the Bx operand of
  // get-variable and native calls, 8 bits for member operands.
  const auto box = static_cast<std::uint16_t>(module.importName("T.Holder.box"));
  const auto ref = static_cast<std::uint8_t>(module.importName("T.Box.ref"));
  const auto n = static_cast<std::uint8_t>(module.importName("T.Box.n"));
  const auto v = static_cast<std::uint8_t>(module.importName("T.Obj.v"));
  const auto note = static_cast<std::uint16_t>(module.importFunction("N.Note", "void note(int)"));

  CodeBuilder make;
  // Constants are loaded by adding zero: R1 = 7, then this.v = R1, with `this` in R0.
  make.op(kOpAddInt, 1, pool.kInt(7), pool.kInt(0)).op(kOpStore32Member, 0, 1, v);
  // R2 points at the static box, and box.ref = this makes the static the object's keeper.
  make.opBx(kOpGetVariable, 2, box).op(kOpStore64Member, 2, 0, ref);
  // box.n = 42, so the finalizer later notes 42 + 7 = 49.
  make.op(kOpAddInt, 1, pool.kInt(42), pool.kInt(0)).op(kOpStore32Member, 2, 1, n).ret();
  CodeBuilder finalize;
  // The finalizer reads box.n through the static and v through `this` in R0.
  finalize.opBx(kOpGetVariable, 1, box).op(kOpLoad32Member, 2, 1, n).op(kOpLoad32Member, 3, 0, v);
  // The sum goes into R2, which is also the native call's window, so note receives it as its
  // argument.
  finalize.op(kOpAddInt, 2, 2, 3).opBx(kOpCallNative, 2, note).ret();
  module.addClass("T.Obj", talatest::kClass, talatest::kHasFinalizer)
      .field("v", "int")
      .function("void this()", talatest::kExport, make.code(), 4)
      .function("void ~this()", talatest::kExport, finalize.code(), 4);
  // Marking the static makes the collector scan its struct for references, which is what keeps a
  // constructed T.Obj alive.
  module.addClass("T.Holder").field("box", "T.Box", talatest::kStatic | talatest::kMarked);
  return talatest::archiveOf({module});
}

class GcScriptObject : public vmtest::ArchiveVmTest {
 protected:
  GcScriptObject() {
    notes().clear();
    // The host heap goes into the settings first, then natives are registered before the archive
    // is loaded and linked, so that its import of "N.Note" can be resolved.
    host.install(settings);
    resetVm();
    core->registerFunction("N.Note", "void note(int)", [](VMCallContext* c) { notes().push_back(c->argInt(0)); });
    core->registerClass("N.Made", 16, 0);
    core->registerMethod("N.Made", "void this()", [](VMCallContext* c) {
      *static_cast<std::uint64_t*>(c->regPointer(0)) = 0x5EED;
    });
    load(objectArchive());
    EXPECT_TRUE(core->link(nullptr));
  }
  // The core is reset here because the host member is destroyed before the base class's core, and
  // the VM's blocks must go back while the host heap still exists.
  ~GcScriptObject() override { core.reset(); }  // its blocks live in the host heap

  // The static struct's storage: {ref, n}.
  std::uint64_t* box() {
    VMField* field = core->findVariable(nameHash("T.Holder.box"), {}, true);
    // The field's storage word is the address of the struct's storage.
    return reinterpret_cast<std::uint64_t*>(static_cast<std::uintptr_t>(field->storage));
  }
  bool isLive(VMObjectRef object) {
    return core->collector()->heap().isBlock(reinterpret_cast<std::uintptr_t>(object.get()));
  }
  // Made and constructed on a runner of its own, gone again before anything collects.
  VMObjectRef construct(const char* className) {
    // The runner is local, so its registers are no longer roots once construct returns.
    VMRunner runner(core.get(), 32);
    VMInstanceRequest request(core.get(), className, "this()", {});
    VMObjectRef object = runner.newObject(request);
    if (object.isValid()) {
      // The new object is pushed as the argument of the constructor, which newObject has made the
      // entry point.
      runner.pushObject(object);
      runner.run();
    }
    return object;
  }

  VMHostHeap host;
};

TEST_F(GcScriptObject, NewObjectIsZeroedTypedAndEntersItsConstructor) {
  VMRunner runner(core.get(), 32);
  VMInstanceRequest request(core.get(), "T.Obj", "this()", {});
  // A block that held garbage, so that the object must be zeroed.
  void* dirty = core->gcAlloc(request.size(), nullptr, {});
  std::memset(dirty, 0xCD, request.size());
  core->gcFree(dirty);

  VMObjectRef object = runner.newObject(request);
  ASSERT_TRUE(object.isValid());
  EXPECT_EQ(object.type(), type("T.Obj"));
  // The first payload int is v, which stays zero until the constructor runs.
  EXPECT_EQ(*static_cast<std::int32_t*>(object.get()), 0);
  EXPECT_TRUE(runner.hasPendingEntry()) << "the constructor is the entry point";
  runner.pushObject(object);
  runner.run();
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(*static_cast<std::int32_t*>(object.get()), 7);
  // The constructor stored `this` into box.ref and 42 into box.n.
  EXPECT_EQ(box()[0], reinterpret_cast<std::uintptr_t>(object.get()));
  EXPECT_EQ(box()[1], 42u);

  // A class without "this()" is made without an entry point.
  VMRunner plain(core.get(), 32);
  // T.Holder has no "this()", so the runner has nothing pending and is finished at once.
  VMObjectRef holder = plain.newObject(VMInstanceRequest(core.get(), "T.Holder", "this()", {}));
  EXPECT_TRUE(holder.isValid());
  EXPECT_TRUE(plain.isFinished());
  EXPECT_TRUE(events().empty());
}

TEST_F(GcScriptObject, NativeConstructorsAreEnteredToo) {
  VMObjectRef object = construct("N.Made");
  ASSERT_TRUE(object.isValid());
  EXPECT_EQ(*static_cast<std::uint64_t*>(object.get()), 0x5EEDu);
}

TEST_F(GcScriptObject, RequestsThatNameNoClassMakeNothing) {
  // T.Box is declared as a struct, not a class, and T.Missing is not declared at all; neither
  // yields an object.
  for (const char* name : {"T.Box", "T.Missing"}) {
    events().clear();
    VMRunner runner(core.get(), 32);
    const std::uint32_t before = core->collector()->heap().allocNum();
    EXPECT_FALSE(runner.newObject(VMInstanceRequest(core.get(), name, "this()", {})).isValid()) << name;
    // A refused request allocates nothing.
    EXPECT_EQ(core->collector()->heap().allocNum(), before) << name;
    EXPECT_FALSE(runner.hasPendingEntry()) << name;
    EXPECT_EQ(events().size(), 2u) << name << ": the request's own report and the error hook";
  }
}

TEST_F(GcScriptObject, StaticStructsKeepTheObjectsTheyHold) {
  VMObjectRef held = construct("T.Obj");
  // T.Holder has no finalizer flag, so sweeping it adds no note.
  VMObjectRef unheld = construct("T.Holder");
  ASSERT_TRUE(held.isValid());
  ASSERT_TRUE(unheld.isValid());
  core->collector()->collect();
  // construct's runner is gone, so box.ref is the object's only remaining reference.
  EXPECT_TRUE(isLive(held)) << "held only by the static struct's field";
  EXPECT_FALSE(isLive(unheld));
  EXPECT_TRUE(notes().empty());

  // Clearing box.ref removes the last reference.
  box()[0] = 0;
  core->collector()->collect();
  EXPECT_FALSE(isLive(held));
  // The 49 is box.n 42 plus v 7.
  EXPECT_EQ(notes(), std::vector<int>{49}) << "its script finalizer ran once";
}

TEST_F(GcScriptObject, ScriptFinalizersStillReadStaticsWhenTheVmCloses) {
  ASSERT_TRUE(construct("T.Obj").isValid());
  // Destroying the VM runs the script finalizer. box.n still holds 42, so it notes 49.
  core.reset();
  EXPECT_EQ(notes(), std::vector<int>{49}) << "box.n + v, read before the static storage went";
  EXPECT_EQ(host.heap()->liveCount(), 0u);
}

using GcScriptObjectWithoutHeap = vmtest::ArchiveVmTest;

// This fixture never installs a host heap, so no heap allocator is set.
TEST_F(GcScriptObjectWithoutHeap, NewObjectReportsAndMakesNothing) {
  core->registerClass("N.Made", 16, 0);
  VMRunner runner(core.get(), 32);
  EXPECT_FALSE(runner.newObject(VMInstanceRequest(core.get(), "N.Made", "this()", {})).isValid());
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].text, "Heap Allocator not set. See 'TalaSetting::setHeapAllocator(alloc, free)'");
  // The report is not tied to the runner, so the runner is not stopped.
  EXPECT_FALSE(runner.isStopped()) << "the report names no runner";
}

}  // namespace

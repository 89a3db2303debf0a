// "Tala.ManagedRawptr": a holder that frees its native object through the type's native "Delete".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryVmFixture.h"
#include "talavm/VMManagedRawptr.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMTypeArg.h"

namespace {

using Strings = std::vector<std::string>;
constexpr uint64_t kUnwritten = 0xDEADBEEF;

// Holds each pointer the native "N.Thing" Delete receives, in order; it is a static list because
// the registered lambda captures nothing.
std::vector<void*>& deleted() {
  static std::vector<void*> list;
  return list;
}

class ManagedRawptr : public vmtest::LibraryVmTest {
 protected:
  // Each type covers one case: N.Thing has a native Delete, N.Keep has none, T.Raw's Delete is
  // script code, and T.Counter is an ordinary class with an int field.
  void SetUp() override {
    deleted().clear();
    core->registerRawptr("N.Thing", 8);
    core->registerFunction("N.Thing", "void Delete(N.Thing)",
                           [](talavm::VMCallContext* c) { deleted().push_back(c->regPointer(0)); });
    core->registerRawptr("N.Keep", 8);
    // A raw-pointer type whose "Delete" is script code.
    auto& raw = module.addClass("T.Raw", talatest::kRawptr);
    talatest::CodeBuilder code;
    raw.function("void Delete(T.Raw)", talatest::kExport, code.ret().code(), 1);
    module.addClass("T.Counter").field("n", "int");
    build();
  }

  // "Generic(register)" for a type record (or a primitive value kind) and a pointer.
  Call generic(talavm::VMObjectType* type, uint32_t kind, void* pointer) {
    // The call window holds the result slot preset to kUnwritten, the type record, the value kind
    // and the pointer.
    return callOn("Tala.ManagedRawptr.Generic(register)", {kUnwritten, word(type), kind, word(pointer)});
  }
  Call generic(const char* typeName, void* pointer) { return generic(type(typeName), 8, pointer); }
  // The holder is pinned so that collections spare it until a test enables it again.
  void* holder(const char* typeName, void* pointer) {
    void* made = reinterpret_cast<void*>(generic(typeName, pointer).result);
    core->disableObject(made);
    return made;
  }
};

TEST_F(ManagedRawptr, ResetAndFinalizerFreeThroughDelete) {
  int first = 0, second = 0;
  void* h = holder("N.Thing", &first);
  auto* payload = static_cast<talavm::VMManagedRawptr*>(h);
  EXPECT_EQ(payload->pointer, &first);
  EXPECT_EQ(talavm::VMObjectHeader::of(h)->objectType(), core->builtinType(talavm::kBuiltinManagedRawptr));
  EXPECT_TRUE(talavm::VMObjectHeader::of(h)->flags & talavm::kObjectOpaque);
  EXPECT_TRUE(deleted().empty());

  // Resetting to a new pointer first passes the old one to Delete, then stores the new one.
  callOn("Tala.ManagedRawptr._reset(register)", {word(h), word(&second)});
  EXPECT_EQ(deleted(), std::vector<void*>{&first});
  EXPECT_EQ(payload->pointer, &second);
  callOn("Tala.ManagedRawptr._reset()", {word(h)});
  EXPECT_EQ(deleted(), (std::vector<void*>{&first, &second}));
  callOn("Tala.ManagedRawptr._reset()", {word(h)});
  EXPECT_EQ(deleted().size(), 2u) << "nothing held, nothing freed";

  // The finalizer frees what is held when the holder is collected.
  int third = 0;
  void* empty = holder("N.Thing", nullptr);
  void* h2 = holder("N.Thing", &third);
  // Unpinning all three leaves them to the collector; h and empty now hold nothing, so the
  // collection adds only &third.
  core->enableObject(h);
  core->enableObject(h2);
  core->enableObject(empty);
  core->collector()->collect();
  EXPECT_FALSE(isLive(h2));
  EXPECT_EQ(deleted(), (std::vector<void*>{&first, &second, &third}));
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(ManagedRawptr, TheHeldPointerIsNoReference) {
  // An unpinned, untyped block whose only reference sits in the holder's payload.
  void* block = core->gcAlloc(24, nullptr, {});
  void* h = holder("N.Thing", block);
  core->collector()->collect();
  EXPECT_TRUE(isLive(h));
  EXPECT_FALSE(isLive(block)) << "the payload is opaque to the collector";
  // Clears the held pointer so that the holder's finalizer has nothing to pass to Delete when it
  // runs later.
  static_cast<talavm::VMManagedRawptr*>(h)->pointer = nullptr;
}

TEST_F(ManagedRawptr, GenericWithoutPointerHoldsNull) {
  // Generic() takes no pointer, so its window is only the result slot and the type argument.
  const Call made = callOn("Tala.ManagedRawptr.Generic()", {kUnwritten, word(type("N.Thing")), 8});
  ASSERT_NE(made.result, kUnwritten);
  EXPECT_EQ(static_cast<talavm::VMManagedRawptr*>(reinterpret_cast<void*>(made.result))->pointer, nullptr);
}

TEST_F(ManagedRawptr, OnlyRawPointerTypesWithANativeDelete) {
  struct Case {
    talavm::VMObjectType* type;
    uint32_t kind;
    const char* report;
  };
  // Cases: a primitive kind with no type record, a class, a raw-pointer type with no Delete
  // (refused by the function lookup), and one whose Delete is script code.
  const Case cases[] = {
      {nullptr, talavm::kValueInt, "Tala.ManagedRawptr.this(): int is not rawptr"},
      {type("T.Counter"), 8, "Tala.ManagedRawptr.this(): T.Counter is not rawptr"},
      {type("N.Keep"), 8, "Not find function 'N.Keep.Delete(N.Keep)'"},
      {type("T.Raw"), 8, "Tala.ManagedRawptr.this(): T.Raw.Delete(T.Raw) is not native"},
  };
  int object = 0;
  // Each case must leave the result slot at kUnwritten, stop the caller and log exactly its one
  // report; the final check shows that no case reached a Delete.
  for (const Case& c : cases) {
    vmtest::events().clear();
    const Call made = generic(c.type, c.kind, &object);
    EXPECT_EQ(made.result, kUnwritten) << c.report;
    EXPECT_TRUE(made.stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
  }
  EXPECT_TRUE(deleted().empty());
}

}  // namespace

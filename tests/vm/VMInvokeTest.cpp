/*
 * Checks that the invoke helpers adapt native C++ functions, members, constructors and destructors
 * to the interpreter's native-call convention, where arguments and results travel as raw 64-bit
 * stack slots. The Invoke fixture writes the slot values, wraps a capture-less lambda thunk in a
 * VMFunction and runs it through VMRunner::callNative, then reads slot 0 back. The tests show the
 * slot order: the result slot first when there is a result, then the object pointer for members,
 * then the arguments. Ints, floats and bools fill only the low bits of their slot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VmFixture.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;

// Returned by value from Shape::centre, so the tests can check results that go to caller-provided
// storage.
struct Vec2 {
  float x, y;
};

class Shape {
public:
  virtual ~Shape() = default;
  virtual int sides() const { return 0; }
  int scaled(int factor) const { return sides() * factor; }
  void setName(const char* name) { name_ = name; }
  const char* name() const { return name_; }
  float area(float w, float h) { return w * h; }
  bool isNamed(bool expect) const { return (name_ != nullptr) == expect; }
  Vec2 centre(const Vec2& offset) const { return {offset.x + 1.0f, offset.y + 2.0f}; }
  // Slot 2 is the first argument here, behind the result slot and the object; with 5 on a Square
  // it stores 5 + 4 = 9.
  void readsContext(VMCallContext* context) { storeInt(context->resultSlot(), context->argInt(2) + sides()); }

private:
  const char* name_ = nullptr;
};

class Square : public Shape {
public:
  int sides() const override { return 4; }
};

// Set by ~Thing, so a test can see which instance was destroyed last.
int lastDeleted = 0;
struct Thing {
  // Stores v plus the truncated float, so New gives 1 + 2 = 3 and the constructor test 5 + 3 = 8.
  Thing(int v, float f) : value(v + static_cast<int>(f)) {}
  ~Thing() { lastDeleted = value; }
  int value;
  static Thing* New() { return new Thing(1, 2.0f); }
  static void Delete(Thing* t) { delete t; }
};

int twice(int v) { return v * 2; }
int sumArgs = 0;
// Folds all three arguments into one number: 1, 2.0f and true give 1 + 2 + 100 = 103.
void take(int a, float b, bool c) { sumArgs = a + static_cast<int>(b) + (c ? 100 : 0); }

class Invoke : public vmtest::VmTest {
protected:
  // Calls `thunk` with the slots given, as the interpreter's native call does.
  void call(VMNativeFunc thunk, std::initializer_list<std::uint64_t> slots) {
    std::uint32_t i = 0;
    // Fills slots in order from slot 0, so the first value listed is the result slot when the
    // callee has one.
    for (std::uint64_t s : slots) runner.stackSlot(i++)->bits = s;
    VMFunction function(nullptr, "f()", 0u, thunk);
    runner.callNative(0, &function);
  }
  static std::uint64_t ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
  std::uint64_t slot(std::uint32_t i) { return runner.stackSlot(i)->bits; }

  VMCore vm{&settings};
  // Declared after vm, so the core exists before the runner that is built on it.
  VMRunner runner{&vm, 16};
};

TEST_F(Invoke, MembersWithAndWithoutResults) {
  Square square;
  Shape& shape = square;

  // Virtual member through a base-class pointer to member: the override runs.
  call([](VMCallContext* c) { invokeMethod(&Shape::sides, c); }, {0xFFFFFFFF00000000ull, ptr(&shape)});
  EXPECT_EQ(slot(0), 0xFFFFFFFF00000004ull) << "an int result writes the low half only";

  call([](VMCallContext* c) { invokeMethod(&Shape::scaled, c); }, {0, ptr(&shape), 3});
  EXPECT_EQ(static_cast<std::int32_t>(slot(0)), 12);

  // A void member has no result slot, so the object sits in slot 0 and the name pointer in slot 1.
  call([](VMCallContext* c) { invokeMethod(&Shape::setName, c); }, {ptr(&shape), ptr("sq")});
  EXPECT_STREQ(square.name(), "sq");

  call([](VMCallContext* c) { invokeMethod(&Shape::name, c); }, {0, ptr(&shape)});
  EXPECT_STREQ(reinterpret_cast<const char*>(slot(0)), "sq");

  float w = 2.5f, h = 4.0f;
  std::uint32_t wb, hb;
  // Float arguments travel as their 32-bit pattern in the low half of a slot.
  std::memcpy(&wb, &w, 4);
  std::memcpy(&hb, &h, 4);
  call([](VMCallContext* c) { invokeMethod(&Shape::area, c); }, {0, ptr(&shape), wb, hb});
  float area;
  const std::uint32_t low = static_cast<std::uint32_t>(slot(0));
  std::memcpy(&area, &low, 4);
  EXPECT_EQ(area, 10.0f);

  // 0xFE01 has bit 0 set, so expect is true; the name is already set, so the result is true,
  // written as 01 over the low byte of the 0xAA pattern.
  call([](VMCallContext* c) { invokeMethod(&Shape::isNamed, c); }, {0xAAAAAAAAAAAAAAAAull, ptr(&shape), 0xFE01});
  EXPECT_EQ(slot(0), 0xAAAAAAAAAAAAAA01ull) << "a bool result writes one byte; arguments read bit 0";
}

TEST_F(Invoke, StructResultGoesToTheCallersStorage) {
  Square square;
  Vec2 offset{10.0f, 20.0f};
  Vec2 result{0, 0};
  // The const Vec2& argument is passed as a pointer in slot 2; the result {11, 22} is written
  // through the address in slot 0.
  call([](VMCallContext* c) { invokeMethod(&Shape::centre, c); }, {ptr(&result), ptr(&square), ptr(&offset)});
  EXPECT_EQ(result.x, 11.0f);
  EXPECT_EQ(result.y, 22.0f);
  EXPECT_EQ(slot(0), ptr(&result)) << "slot 0 keeps the storage address";
}

TEST_F(Invoke, MemberWithContextFindsThisByItsDeclaration) {
  Square square;
  call([](VMCallContext* c) { invokeMethodWithContext(&Shape::readsContext, c, true); }, {0, ptr(&square), 5});
  EXPECT_EQ(static_cast<std::int32_t>(slot(0)), 9);
}

TEST_F(Invoke, PlainFunctionsConstructorAndFinalizer) {
  call([](VMCallContext* c) { invokeFunction(&twice, c); }, {0, 21});
  EXPECT_EQ(static_cast<std::int32_t>(slot(0)), 42);

  call([](VMCallContext* c) { invokeFunction(&take, c); }, {1, 0x40000000 /* 2.0f */, 1});
  EXPECT_EQ(sumArgs, 103) << "without a result the arguments start at slot 0";

  // A static factory returns its pointer in slot 0; Delete then takes that pointer as its only
  // argument.
  call([](VMCallContext* c) { invokeFunction(&Thing::New, c); }, {0});
  auto* made = reinterpret_cast<Thing*>(slot(0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->value, 3);
  call([](VMCallContext* c) { invokeFunction(&Thing::Delete, c); }, {ptr(made)});
  EXPECT_EQ(lastDeleted, 3);

  alignas(Thing) unsigned char payload[sizeof(Thing)];
  // payload is raw storage sized and aligned for Thing; its address in slot 0 is where the object
  // is built from 5 and 3.0f, giving 8.
  call([](VMCallContext* c) { invokeConstructor<Thing, int, float>(c); }, {ptr(payload), 5, 0x40400000 /* 3.0f */});
  EXPECT_EQ(reinterpret_cast<Thing*>(payload)->value, 8);
  call([](VMCallContext* c) { invokeDestructor<Thing>(c); }, {ptr(payload)});
  EXPECT_EQ(lastDeleted, 8);
}

}  // namespace

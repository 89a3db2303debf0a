// The library's arrays and strings called by interpreted script code, with the windows and hidden
// type arguments the compiler builds.
#include <gtest/gtest.h>

#include <string>

#include "ScriptVmFixture.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMTypeArg.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// With the host's collected heap, which the library's objects live in.
class LibraryScript : public vmtest::ScriptVmTest {
protected:
  LibraryScript() {
    host.install(settings);
    resetVm();
  }
  ~LibraryScript() override {
    runner.reset();
    core.reset();
  }

  uint16_t import(const char* cls, const char* declaration) {
    return static_cast<uint16_t>(module.importFunction(cls, declaration));
  }

  talavm::VMHostHeap host;
};

TEST_F(LibraryScript, AnIntArrayMadeGrownAndSummedByScriptCode) {
  const uint16_t generic = import("Tala.Array", "Tala.Array Generic(int)");
  const uint16_t add = import("Tala.Array", "void add(register)");
  const uint16_t sum = import("Tala.Array", "register sum()const");
  const uint16_t capacity = import("Tala.Array", "int capacity()const");
  // r10 = Tala.Array<int>.Generic(2) (window r4: result, the type argument in r5 and r6, capacity r7);
  // add r1, r2 and r3 (window r11: this, value); r0 = sum * 100 + capacity.
  CodeBuilder code;
  code.op(kOpMovePair, 5, pool.kInt(0), pool.kInt(static_cast<int32_t>(kValueInt)))
      .opBx(kOpLoadConst, 7, pool.u32(2))
      .opBx(kOpCallNative, 4, generic)
      .op(kOpMove, 10, 4);
  for (uint8_t arg : {1, 2, 3}) {
    code.op(kOpMove, 11, 10).op(kOpMove, 12, arg).opBx(kOpCallNative, 11, add);
  }
  code.op(kOpMove, 12, 10)
      .opBx(kOpCallNative, 11, sum)
      .op(kOpMulInt, 0, 11, pool.kInt(100))
      .op(kOpMove, 12, 10)
      .opBx(kOpCallNative, 11, capacity)
      .op(kOpAddInt, 0, 0, 11)
      .ret();
  const std::string name = define("int sumOf(int,int,int)", code, 14);
  build();
  EXPECT_EQ(call(name, {5, 6, static_cast<uint32_t>(-1)}) & 0xFFFFFFFF, 1000u + 4) << listing();
  EXPECT_FALSE(runner->isStopped()) << (reportTexts().empty() ? "" : reportTexts()[0]);
}

TEST_F(LibraryScript, AStringFormattedByScriptCode) {
  const uint16_t fromFormat = import("Tala.String", "Tala.String FromFormat(string,...)");
  const uint16_t length = import("Tala.String", "int length()const");
  const uint32_t format = pool.text("%d-%s");
  const uint32_t text = pool.text("xy");
  // r4 = Tala.String.FromFormat("%d-%s", r1, "xy"); r0 = r4.length().
  CodeBuilder code;
  code.opBx(kOpLoadConstAddress, 5, format)
      .op(kOpMove, 6, 1)
      .opBx(kOpLoadConstAddress, 7, text)
      .opBx(kOpCallNative, 4, fromFormat)
      .op(kOpMove, 9, 4)
      .opBx(kOpCallNative, 8, length)
      .op(kOpMove, 0, 8)
      .ret();
  const std::string name = define("int formattedLength(int)", code, 10);
  build();
  EXPECT_EQ(call(name, {static_cast<uint32_t>(-123)}) & 0xFFFFFFFF, 7u) << "\"-123-xy\"" << listing();
  EXPECT_FALSE(runner->isStopped()) << (reportTexts().empty() ? "" : reportTexts()[0]);
}

}  // namespace

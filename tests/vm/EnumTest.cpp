// "Tala.Enum" and "Tala.EnumKeyArray" driven by script code: entry names parsed into values, arrays
// keyed by an enum's values and sized by its "TERM", and the reports of both.
#include <gtest/gtest.h>

#include <string>

#include "LibraryScriptFixture.h"
#include "talavm/EnumKeyArray.h"
#include "talavm/VMObjectHeader.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Two floats, 8 bytes: an array of three gets a 24-byte block.
struct Vec {
  float x, y;
};

// Seeded into each result slot so that a call which wrote nothing can be told apart from one that
// wrote 0.
constexpr uint32_t kUnwritten = 0xBEEF;  // what a call's result slot holds before the call

class EnumTest : public vmtest::LibraryScriptTest {
 protected:
  // T.Color's TERM of 3 sizes its arrays; each of the other enums breaks one rule that Generic
  // checks.
  void SetUp() override {
    core->registerStruct("N.Vec", sizeof(Vec));
    module.addClass("T.Color", talatest::kEnum)
        .entry("red", 0)
        .entry("green", 1)
        .entry("blue", 2)
        .entry("TERM", 3);
    module.addClass("T.Empty", talatest::kEnum);
    module.addClass("T.NoTerm", talatest::kEnum).entry("a", 0).entry("b", 1);
    module.addClass("T.Zero", talatest::kEnum).entry("TERM", 0);
    module.addClass("T.Negative", talatest::kEnum).entry("a", 0).entry("TERM", -2);
    module.addClass("T.Item").field("n", "int");
    newItem = define("object newItem()", CodeBuilder().opBx(kOpNew, 0, importOf("T.Item")).ret(), 1);
  }

  uint16_t importOf(const std::string& name) { return static_cast<uint16_t>(module.importName(name)); }

  // "int parseN(string)": Parse over the type argument.
  std::string parser(const std::vector<In>& type) {
    // The arguments are the sentinel result word, the type argument, then the wrapper's string
    // parameter.
    return forward("int parse" + std::to_string(functions++) + "(string)", true, "Tala.Enum",
                   "register Parse(string)", join(join({word(kUnwritten)}, type), {param(0)}));
  }
  // "object arrayN()": Generic over the key and element type arguments.
  std::string creator(const std::vector<In>& key, const std::vector<In>& element) {
    // The result slot starts at the sentinel, followed by the key type argument and then the
    // element type argument.
    return forward("object array" + std::to_string(functions++) + "()", true, kArray,
                   "Tala.EnumKeyArray Generic()", join(join({word(kUnwritten)}, key), element));
  }
  void defineAccessors() {
    get = forward("int get(object,int)", true, kArray, "register opIndexGet(register)",
                  {none(), param(0), param(1)});
    getConst = forward("int getConst(object,int)", true, kArray, "const register opIndexGet(register)const",
                       {none(), param(0), param(1)});
    set = forward("void set(object,int,object)", false, kArray, "void opIndexSet(register,register)",
                  {param(0), param(1), param(2)});
    // A struct result goes into the storage whose address slot 0 holds.
    getInto = forward("void getInto(object,int,object)", false, kArray, "register opIndexGet(register)",
                      {param(2), param(0), param(1)});
    count = forward("int count(object)", true, kArray, "int count()const", {none(), param(0)});
  }
  void freshRunner() { runner = std::make_unique<VMRunner>(core.get(), 64); }
  // Counts heap allocations, used to show that a refused Generic allocated nothing.
  uint32_t liveBlocks() { return core->collector()->heap().allocNum(); }

  static constexpr const char* kArray = "Tala.EnumKeyArray";
  int functions = 0;
  std::string newItem, get, getConst, set, getInto, count;
};

TEST_F(EnumTest, ParseTurnsEntryNamesIntoValues) {
  const std::string parse = parser(typeArg("T.Color"));
  const std::string parseBlue = forward("int parseBlue()", true, "Tala.Enum", "register Parse(string)",
                                        join(join({none()}, typeArg("T.Color")), {text("blue")}));
  build();
  for (const auto& [name, value] : {std::pair{"red", 0}, {"green", 1}, {"blue", 2}, {"TERM", 3}}) {
    // Only the low 32 bits carry the int; TERM parses like any other entry.
    EXPECT_EQ(call(parse, {ref(std::string(name))}) & 0xFFFFFFFF, static_cast<uint64_t>(value)) << name;
  }
  EXPECT_EQ(call(parseBlue) & 0xFFFFFFFF, 2u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(EnumTest, ParseReportsAndWritesNothingForWhatItCannotParse) {
  struct Case {
    std::vector<In> type;
    const char* text;
    const char* report;
  };
  // Names are matched case-sensitively, an empty name is reported like any other, and a non-enum
  // class, a primitive type and an enum without entries are each refused with their own message.
  const Case cases[] = {
      {typeArg("T.Color"), "Red", "Tala.Enum.Parse: Not found 'T.Color.Red'."},
      {typeArg("T.Color"), "", "Tala.Enum.Parse: Not found 'T.Color.'."},
      {typeArg("T.Item"), "red", "Tala.Enum.Parse: 'T.Item' is not enum."},
      {primitiveArg(kValueInt), "red", "Tala.Enum.Parse: 'int' is not enum."},
      {typeArg("T.Empty"), "red", "'T.Empty' don't have VMEnumList. Need export."},
  };
  std::vector<std::string> parsers;
  for (const Case& c : cases) parsers.push_back(parser(c.type));
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    vmtest::events().clear();
    freshRunner();
    const std::string text = cases[i].text;
    call(parsers[i], {ref(text)});
    // The result slot still holds the sentinel, so nothing was written.
    EXPECT_EQ(windowSlot(parsers[i]), kUnwritten) << cases[i].report;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{cases[i].report});
    EXPECT_TRUE(runner->isStopped());
  }
}

TEST_F(EnumTest, AnArrayHasOneZeroedElementPerKeyBelowTerm) {
  const std::string ints = creator(typeArg("T.Color"), primitiveArg(kValueInt));
  defineAccessors();
  build();
  auto* array = static_cast<EnumKeyArray*>(callObject(ints));
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(VMObjectHeader::of(array)->objectType(), core->builtinType(kBuiltinEnumKeyArray));
  // count is TERM's value, 3, one element for each key 0..2.
  EXPECT_EQ(call(count, {ref(array)}) & 0xFFFFFFFF, 3u);
  ASSERT_NE(array->storage(), nullptr);
  EXPECT_EQ(VMObjectHeader::of(array->storage())->type, 12u) << "three 4-byte ints, a raw block";
  for (uint64_t key = 0; key < 3; ++key) EXPECT_EQ(call(get, {ref(array), key}) & 0xFFFFFFFF, 0u);

  // Only the int's low 4 bytes are stored, so the upper word 0xFFFFFFFF is dropped and a read
  // gives back 7.
  call(set, {ref(array), 1, 0xFFFFFFFF00000007});
  call(set, {ref(array), 2, 9});
  EXPECT_EQ(call(get, {ref(array), 1}), 7u) << "the int's 4 bytes, zero-extended";
  EXPECT_EQ(call(getConst, {ref(array), 2}), 9u);
  EXPECT_EQ(call(get, {ref(array), 0}), 0u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(EnumTest, KeysOutsideTheArrayReadZeroAndWriteNothing) {
  const std::string ints = creator(typeArg("T.Color"), primitiveArg(kValueInt));
  defineAccessors();
  build();
  void* array = callObject(ints);
  for (uint64_t key = 0; key < 3; ++key) call(set, {ref(array), key, 5 + key});
  // 3 is TERM itself, and 0xFFFFFFFF and 0x80000000 are negative as 32-bit ints; each is ignored
  // on write and reads 0, with no report.
  for (const uint64_t key : {uint64_t{3}, uint64_t{0xFFFFFFFF}, uint64_t{0x80000000}, uint64_t{1000}}) {
    call(set, {ref(array), key, 99});
    EXPECT_EQ(call(get, {ref(array), key}), 0u) << key;
  }
  // The raw storage still holds 5, 6, 7, so no stray write landed in it.
  const auto* storage = static_cast<const int32_t*>(static_cast<EnumKeyArray*>(array)->storage());
  EXPECT_EQ(storage[0], 5);
  EXPECT_EQ(storage[1], 6);
  EXPECT_EQ(storage[2], 7);
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_FALSE(runner->isStopped());
}

TEST_F(EnumTest, StructElementsAreCopiedInAndOut) {
  const std::string vecs = creator(typeArg("T.Color"), typeArg("N.Vec"));
  defineAccessors();
  build();
  void* array = callObject(vecs);
  // 3 × 8 bytes.
  EXPECT_EQ(VMObjectHeader::of(static_cast<EnumKeyArray*>(array)->storage())->type, 24u);
  Vec in{1.5f, -2.0f};
  call(set, {ref(array), 2, ref(&in)});
  // Changing the source after set proves the element was copied, not referenced.
  in.x = 0.0f;
  // Preset to 7 so that a read which writes nothing would show.
  Vec out{7.0f, 7.0f};
  call(getInto, {ref(array), 2, ref(&out)});
  EXPECT_EQ(out.x, 1.5f);
  EXPECT_EQ(out.y, -2.0f);
  call(getInto, {ref(array), 0, ref(&out)});
  EXPECT_EQ(out.x, 0.0f) << "an unwritten element reads zero";
}

TEST_F(EnumTest, ObjectElementsLiveAsLongAsTheArray) {
  const std::string objects = creator(typeArg("T.Color"), primitiveArg(kValueObject));
  defineAccessors();
  build();
  void* array = callObject(objects);
  void* item = callObject(newItem);
  call(set, {ref(array), 1, ref(item)});
  EXPECT_EQ(call(get, {ref(array), 1}), ref(item));

  // While disabled, the array survives collection and its storage keeps item alive. Once
  // re-enabled and unreachable, the array, its storage block and item are all collected.
  core->disableObject(array);
  forgetRegisters();
  collect();
  EXPECT_TRUE(isLive(item)) << "held by the array's storage";
  void* storage = static_cast<EnumKeyArray*>(array)->storage();
  core->enableObject(array);
  collect();
  EXPECT_FALSE(isLive(array));
  EXPECT_FALSE(isLive(storage));
  EXPECT_FALSE(isLive(item));
}

TEST_F(EnumTest, GenericRefusesKeysThatAreNoUsableEnum) {
  struct Case {
    std::vector<In> key;
    const char* report;
  };
  // Covered: a non-enum class, a primitive, an enum without entries, one without TERM, and a TERM
  // of 0 or below.
  const Case cases[] = {
      {typeArg("T.Item"), "Tala.EnumKeyArray: 'T.Item' is not enum type name."},
      {primitiveArg(kValueInt), "Tala.EnumKeyArray: 'int' is not enum type name."},
      {typeArg("T.Empty"), "Tala.EnumKeyArray: 'T.Empty' is empty."},
      {typeArg("T.NoTerm"), "Tala.EnumKeyArray: 'T.NoTerm' don't have entry named 'TERM'."},
      {typeArg("T.Zero"), "Tala.EnumKeyArray: T.Zero.TERM == 0."},
      {typeArg("T.Negative"), "Tala.EnumKeyArray: T.Negative.TERM == -2."},
  };
  std::vector<std::string> creators;
  for (const Case& c : cases) creators.push_back(creator(c.key, primitiveArg(kValueInt)));
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    vmtest::events().clear();
    freshRunner();
    // A refused key must neither write the result slot nor leave an allocation behind, as the
    // block count shows.
    const uint32_t blocks = liveBlocks();
    call(creators[i]);
    EXPECT_EQ(windowSlot(creators[i]), kUnwritten) << cases[i].report;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{cases[i].report});
    EXPECT_EQ(liveBlocks(), blocks) << "nothing was created: " << cases[i].report;
  }
}

}  // namespace

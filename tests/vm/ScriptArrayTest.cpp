/*
 * Drives the script-visible Tala.Array and Tala.AutoDeleteArray natives through the LibraryTest
 * fixture, calling each by its signature name with a list of register words. Natives that return
 * something take the result slot first, then the array, then their arguments. The ScriptArray
 * fixture wraps these calls in helpers and reads storage directly through Array::storage and the
 * storage block's header, so tests can check packing, byte sizes and header flags. The cases cover
 * layout per value kind, growth, refused capacities, editing, searching, aggregates, inline
 * structs, collection, failed growth, AutoDeleteArray ownership, and finally
 * Array::isValidCapacity called directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <cstring>
#include <vector>

#include "LibraryFixture.h"
#include "talavm/AutoDeleteArray.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ScriptArray.h"

namespace {

using namespace talavm;

const VMTypeArg kInt = VMTypeArg::primitive(kValueInt);
const VMTypeArg kUint = VMTypeArg::primitive(kValueUint);
const VMTypeArg kFloat = VMTypeArg::primitive(kValueFloat);
const VMTypeArg kBool = VMTypeArg::primitive(kValueBool);
const VMTypeArg kString = VMTypeArg::primitive(kValueString);
const VMTypeArg kWString = VMTypeArg::primitive(kValueWString);
const VMTypeArg kObject = VMTypeArg::primitive(kValueObject);

// Returns the float's 32 bits zero-extended into a register word, so float elements can be pushed
// and compared by bit pattern.
std::uint64_t bitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

class ScriptArray : public vmtest::LibraryTest {
protected:
  // "Generic()" when capacity is absent, "Generic(int)" otherwise.
  Outcome create(const VMTypeArg& type, const char* cls, std::optional<std::int32_t> capacity) {
    const std::string name = std::string(cls) + (capacity ? ".Generic(int)" : ".Generic()");
    if (capacity) {
      // Slot 0 starts as the marker 0x5EED so a test can tell whether the constructor wrote a
      // result. The type and kind words describe the element type.
      return invoke(name, {0x5EED, typeWord(type), kindWord(type), static_cast<std::uint32_t>(*capacity)});
    }
    return invoke(name, {0x5EED, typeWord(type), kindWord(type)});
  }
  void* make(const VMTypeArg& type, std::optional<std::int32_t> capacity = {}, const char* cls = "Tala.Array") {
    const Outcome made = create(type, cls, capacity);
    EXPECT_FALSE(made.stopped);
    return pointer(made.result);
  }
  void* makeWith(const VMTypeArg& type, std::initializer_list<std::uint64_t> values) {
    void* array = make(type);
    for (std::uint64_t v : values) add(array, v);
    return array;
  }

  // member builds names from cls, so the AutoDelete fixture reaches its own class's natives
  // through these same helpers.
  std::string member(const char* name) const { return std::string(cls) + "." + name; }
  // Getters pass 0 as the result slot and return what the native leaves there. add, set, insert
  // and removeAtIndex have no result slot, so the array comes first.
  std::int32_t count(void* a) { return static_cast<std::int32_t>(call(member("count()const"), {0, word(a)})); }
  std::int32_t capacity(void* a) { return static_cast<std::int32_t>(call(member("capacity()const"), {0, word(a)})); }
  void add(void* a, std::uint64_t v) { call(member("add(register)"), {word(a), v}); }
  std::uint64_t at(void* a, std::int32_t i) { return call(member("opIndexGet(int)"), {0, word(a), static_cast<std::uint32_t>(i)}); }
  // set and insert always name Tala.Array's natives, whatever cls holds.
  void set(void* a, std::int32_t i, std::uint64_t v) { call("Tala.Array.opIndexSet(int,register)", {word(a), static_cast<std::uint32_t>(i), v}); }
  void insert(void* a, std::int32_t i, std::uint64_t v) { call("Tala.Array.insert(int,register)", {word(a), static_cast<std::uint32_t>(i), v}); }
  void removeAtIndex(void* a, std::int32_t i) { call(member("removeAtIndex(int)"), {word(a), static_cast<std::uint32_t>(i)}); }
  std::int32_t indexLoose(void* a, std::uint64_t v) { return static_cast<std::int32_t>(call(member("indexLoose(register)const"), {0, word(a), v})); }
  std::vector<std::uint64_t> elements(void* a) {
    std::vector<std::uint64_t> out;
    // count is re-read on every pass, and each element comes back through opIndexGet, so the
    // vector shows what the natives report rather than raw storage.
    for (std::int32_t i = 0; i < count(a); ++i) out.push_back(at(a, i));
    return out;
  }
  static const void* storageOf(void* a) { return static_cast<Array*>(a)->storage(); }
  // Reads the storage block's header type field. The cases below expect it to equal capacity times
  // element size; for example, 10 ints give 40.
  static std::uint64_t storageBytes(void* a) { return VMObjectHeader::of(const_cast<void*>(storageOf(a)))->type; }

  // A value-struct type record of the archive's kind (6), owned by the test.
  VMObjectType* structType(const char* name) {
    VMObjectType* type = createRecord<VMObjectType>(&settings.allocator(), &settings.allocator(), name, kKindStruct, 0, 0);
    // Records are kept here so the destructor can free them with the settings allocator.
    structs.push_back(type);
    return type;
  }
  ~ScriptArray() override {
    for (VMObjectType* t : structs) destroyRecord(&settings.allocator(), t);
  }

  const char* cls = "Tala.Array";
  std::vector<VMObjectType*> structs;
};

TEST_F(ScriptArray, BuiltinTypesAreTheFirstTwoLibraryClasses) {
  EXPECT_STREQ(vm().builtinType(kBuiltinArray)->name, "Tala.Array");
  EXPECT_STREQ(vm().builtinType(kBuiltinAutoDeleteArray)->name, "Tala.AutoDeleteArray");
  void* array = make(kInt);
  EXPECT_EQ(VMObjectHeader::of(array)->objectType(), vm().builtinType(kBuiltinArray));
  EXPECT_EQ(flags(array), kObjectInUse) << "no extra header flags";
}

TEST_F(ScriptArray, StorageIsPackedByValueKindAndScannedOnlyWhenItCanHoldReferences) {
  vm().registerStruct("T.Pod12", 12);
  VMObjectType* pod = vm().findNativeType("T.Pod12");
  VMObjectType* str = structType("T.Struct20");
  VMObjectType* thing = finalizedClass("T.Thing", 8);
  struct Case {
    VMTypeArg type;
    std::uint64_t bytes;  // for capacity 10
    bool scanned;
  };
  // Sizes for capacity 10: four-byte kinds take 40 bytes; strings, objects and class references
  // take 80; the 12-byte pod takes 120; the 20-byte struct takes 200. Only element types that can
  // hold references are scanned, which includes the script struct but not the pod.
  const Case cases[] = {
      {kBool, 40, false},   {kUint, 40, false},    {kInt, 40, false},
      {kFloat, 40, false},  {kString, 80, false},  {kWString, 80, false},
      {kObject, 80, true},  {VMTypeArg::typed(thing, 0), 80, true},
      {VMTypeArg::typed(pod, 12), 120, false},     {VMTypeArg::typed(str, 20), 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.typeName().c_str());
    void* array = make(c.type);
    EXPECT_EQ(count(array), 0);
    EXPECT_EQ(capacity(array), 10);
    EXPECT_EQ(storageBytes(array), c.bytes);
    // Every storage block is in use, raw and scoped. Opaque is added exactly when the block is not
    // scanned.
    EXPECT_EQ(flags(const_cast<void*>(storageOf(array))),
              kObjectInUse | kObjectRaw | kObjectScoped | (c.scanned ? std::uint64_t{0} : std::uint64_t{kObjectOpaque}));
  }
  // Four-byte kinds sit side by side.
  void* ints = makeWith(kInt, {1, 0xFFFFFFFFull, 3});
  const auto* packed = static_cast<const std::uint32_t*>(storageOf(ints));
  EXPECT_EQ(packed[0], 1u);
  EXPECT_EQ(packed[1], 0xFFFFFFFFu);
  EXPECT_EQ(packed[2], 3u);
}

TEST_F(ScriptArray, ValuesRoundTripByKind) {
  const char* text = "abc";
  int object = 0;
  struct Case {
    VMTypeArg type;
    std::uint64_t pushed;
    std::uint64_t read;
  };
  // An int keeps only the low 32 bits, so 0xDEADBEEF00000007 reads back as 7. A bool pushed as
  // 0xFF01 reads back as 1.
  const Case cases[] = {
      {kInt, 0xDEADBEEF00000007ull, 7},  // the low half only, zero-extended when read
      {kInt, static_cast<std::uint32_t>(-5), static_cast<std::uint32_t>(-5)},
      {kUint, 0xFFFFFFFFull, 0xFFFFFFFFull},
      {kFloat, bitsOf(2.5f), bitsOf(2.5f)},
      {kBool, 0xFF01, 1},
      {kString, word(text), word(text)},
      {kObject, word(&object), word(&object)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.typeName().c_str());
    void* array = makeWith(c.type, {c.pushed});
    EXPECT_EQ(at(array, 0), c.read);
    set(array, 0, 0);
    EXPECT_EQ(at(array, 0), 0u);
  }
  // A kind outside the table stores nothing: reads give 0 while the count still moves.
  void* none = makeWith(VMTypeArg::primitive(3), {42, 43});
  EXPECT_EQ(count(none), 2);
  EXPECT_EQ(at(none, 1), 0u);
  EXPECT_EQ(storageOf(none), nullptr);
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(ScriptArray, GrowthDoublesTheCapacity) {
  void* array = make(kInt);
  std::vector<std::int32_t> capacities;
  // The default capacity is 10. capacities[i] is read after add number i+1, so index 10 is the
  // first add past the default.
  for (int i = 0; i < 41; ++i) {
    add(array, static_cast<std::uint64_t>(i));
    capacities.push_back(capacity(array));
  }
  EXPECT_EQ(capacities[9], 10);
  EXPECT_EQ(capacities[10], 20) << "the eleventh add";
  EXPECT_EQ(capacities[20], 40) << "the twenty-first add";
  EXPECT_EQ(capacities[40], 80);
  for (int i = 0; i < 41; ++i) EXPECT_EQ(at(array, i), static_cast<std::uint64_t>(i));
  // 80 four-byte slots make 320 bytes, after three doublings from 10.
  EXPECT_EQ(storageBytes(array), 80u * 4);

  void* one = make(kInt, 1);
  EXPECT_EQ(capacity(one), 1);
  add(one, 1);
  add(one, 2);
  EXPECT_EQ(capacity(one), 2);
  add(one, 3);
  EXPECT_EQ(capacity(one), 4);
  EXPECT_EQ(elements(one), (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(ScriptArray, InvalidCapacitiesCreateNothing) {
  struct Case {
    const char* cls;
    std::int32_t capacity;
    const char* text;
  };
  const Case cases[] = {
      {"Tala.Array", 0, "Tala.Array.this(int): Invalid capacity -> capacity: 0"},
      {"Tala.Array", -5, "Tala.Array.this(int): Invalid capacity -> capacity: -5"},
      {"Tala.AutoDeleteArray", 0, "Tala.AutoDeleteArray.this(int): Invalid capacity -> capacity: 0"},
      // Storage of 4 GiB would not fit a 32-bit byte count: refused the same way.
      {"Tala.Array", 0x40000000, "Tala.Array.this(int): Invalid capacity -> capacity: 1073741824"},
  };
  for (const Case& c : cases) {
    const std::uint32_t before = heap().allocNum();
    // AutoDeleteArray gets an object element type so that its only report is the capacity one and
    // not the non-object complaint.
    const Outcome made = create(c.cls == std::string("Tala.Array") ? kInt : kObject, c.cls, c.capacity);
    EXPECT_EQ(made.result, 0x5EEDu) << "slot 0 is not written";
    EXPECT_TRUE(made.stopped);
    EXPECT_EQ(takeReports(), std::vector<std::string>{c.text});
    // A refused capacity allocates nothing and stops the runner.
    EXPECT_EQ(heap().allocNum(), before);
  }
}

TEST_F(ScriptArray, InsertionAndRemovalAtTheEndsAndInTheMiddle) {
  using V = std::vector<std::uint64_t>;
  void* array = makeWith(kInt, {1, 2});
  insert(array, 2, 3);  // at the count: appends
  EXPECT_EQ(elements(array), (V{1, 2, 3}));
  // Inserting at 0 or in the middle shifts later elements up, and removal shifts them back down,
  // down to the last element.
  insert(array, 0, 9);
  EXPECT_EQ(elements(array), (V{9, 1, 2, 3}));
  insert(array, 2, 8);
  EXPECT_EQ(elements(array), (V{9, 1, 8, 2, 3}));
  removeAtIndex(array, 0);
  EXPECT_EQ(elements(array), (V{1, 8, 2, 3}));
  removeAtIndex(array, 1);
  EXPECT_EQ(elements(array), (V{1, 2, 3}));
  removeAtIndex(array, 2);
  EXPECT_EQ(elements(array), (V{1, 2}));

  void* full = make(kInt, 2);
  add(full, 1);
  add(full, 2);
  insert(full, 1, 7);
  EXPECT_EQ(capacity(full), 4) << "a full array grows first";
  EXPECT_EQ(elements(full), (V{1, 7, 2}));

  void* repeated = makeWith(kInt, {5, 6, 5, 6});
  // remove(register) searches from the front and deletes one match.
  call("Tala.Array.remove(register)", {word(repeated), 6});
  EXPECT_EQ(elements(repeated), (V{5, 5, 6})) << "only the first equal element";

  // clear keeps capacity and storage; the next add goes to index 0.
  call("Tala.Array.clear()", {word(full)});
  EXPECT_EQ(count(full), 0);
  EXPECT_EQ(capacity(full), 4);
  // isEmpty answers in the low byte of the result slot, hence the mask.
  EXPECT_EQ(call("Tala.Array.isEmpty()const", {0, word(full)}) & 0xFF, 1u);
  add(full, 4);
  EXPECT_EQ(elements(full), (V{4}));
  EXPECT_EQ(call("Tala.Array.isEmpty()const", {0, word(full)}) & 0xFF, 0u);
}

TEST_F(ScriptArray, SearchesByTheElementTypesEquality) {
  void* ints = makeWith(kInt, {3, 7, 7});
  // index gives the first match, so the duplicated 7 yields 1.
  EXPECT_EQ(static_cast<std::int32_t>(call("Tala.Array.index(register)const", {0, word(ints), 7})), 1);
  EXPECT_EQ(indexLoose(ints, 8), -1);
  EXPECT_EQ(call("Tala.Array.isExist(register)const", {0, word(ints), 3}) & 0xFF, 1u);
  EXPECT_EQ(call("Tala.Array.isExist(register)const", {0, word(ints), 4}) & 0xFF, 0u);
  // When nothing matches, index returns -1, reports, and stops the runner; indexLoose just returns
  // -1 quietly.
  const Outcome missing = invoke("Tala.Array.index(register)const", {0, word(ints), 8});
  EXPECT_EQ(static_cast<std::int32_t>(missing.result), -1);
  EXPECT_TRUE(missing.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{"Tala.Array.index(in Element): Not found 8"});

  // Strings and wide strings compare by content, and case counts for wide strings. Objects compare
  // by address only.
  char a[] = "same", b[] = "same";
  void* strings = makeWith(kString, {word(a)});
  EXPECT_EQ(indexLoose(strings, word(b)), 0) << "equal texts at different addresses";
  char16_t wa[] = u"wide", wb[] = u"wide", wc[] = u"widE";
  void* wides = makeWith(kWString, {word(wa)});
  EXPECT_EQ(indexLoose(wides, word(wb)), 0);
  EXPECT_EQ(indexLoose(wides, word(wc)), -1);
  int x = 1, y = 1;
  void* objects = makeWith(kObject, {word(&x)});
  EXPECT_EQ(indexLoose(objects, word(&y)), -1) << "objects match by reference only";
  EXPECT_EQ(indexLoose(objects, word(&x)), 0);
  void* floats = makeWith(kFloat, {bitsOf(-0.0f)});
  EXPECT_EQ(indexLoose(floats, bitsOf(0.0f)), 0) << "floating equality";
  void* bools = makeWith(kBool, {0xFE});
  EXPECT_EQ(indexLoose(bools, 0), 0) << "only the lowest bit counts";

  // The not-found text shows strings in quotes, ints as plain numbers and objects as
  // #<Type:address>.
  const Outcome notRemoved = invoke("Tala.Array.remove(register)", {word(strings), word("other")});
  EXPECT_TRUE(notRemoved.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{"Tala.Array.remove(in Element): Not found \"other\""});
  EXPECT_EQ(count(strings), 1);
}

TEST_F(ScriptArray, MaxMinAndSum) {
  const std::int32_t kIntMax = INT_MAX;
  struct Case {
    VMTypeArg type;
    std::vector<std::uint64_t> values;
    std::uint64_t max, min, sum;
  };
  // The float sum is 1.5 - 2 + 1.5 = 1.0. Uint and int sums wrap in 32 bits: 0xFFFFFFFF + 1 gives
  // 0, and INT_MAX + 1 gives 0x80000000, zero-extended into the slot. An empty array gives 0 for
  // all three.
  const Case cases[] = {
      {kFloat, {bitsOf(1.5f), bitsOf(-2.0f), bitsOf(1.5f)}, bitsOf(1.5f), bitsOf(-2.0f), bitsOf(1.0f)},
      {kUint, {0xFFFFFFFFull, 1}, 0xFFFFFFFFull, 1, 0},
      {kInt, {static_cast<std::uint32_t>(-1), 1}, 1, static_cast<std::uint32_t>(-1), 0},
      {kInt, {1, 2, 3}, 3, 1, 6},
      // Ties keep the earliest element: -0 and +0 are equal, so the first one is held.
      {kFloat, {bitsOf(-0.0f), bitsOf(0.0f)}, bitsOf(-0.0f), bitsOf(-0.0f), 0},
      {kInt, {static_cast<std::uint32_t>(kIntMax), 1}, static_cast<std::uint32_t>(kIntMax), 1, 0x80000000ull},
      {kInt, {}, 0, 0, 0},
      {kString, {word("b"), word("a")}, word("b"), word("b"), 0},  // no order: element 0; no sum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.typeName().c_str());
    void* array = make(c.type);
    for (std::uint64_t v : c.values) add(array, v);
    // The result slot is preset to all ones so that a written 0 can be told apart from an
    // untouched slot.
    EXPECT_EQ(call("Tala.Array.max()const", {~0ull, word(array)}), c.max);
    EXPECT_EQ(call("Tala.Array.min()const", {~0ull, word(array)}), c.min);
    EXPECT_EQ(call("Tala.Array.sum()const", {~0ull, word(array)}), c.sum);
  }
}

TEST_F(ScriptArray, CompactAssignDropsNullsOfNullableTypesOnly) {
  int x = 0, y = 0;
  // The nulls are dropped and the remaining elements close up in their original order.
  void* objects = makeWith(kObject, {word(&x), 0, word(&y), 0});
  call("Tala.Array.compactAssign()", {word(objects)});
  EXPECT_EQ(elements(objects), (std::vector<std::uint64_t>{word(&x), word(&y)}));

  vm().registerRawptr("T.Raw", 8);
  void* raws = makeWith(VMTypeArg::typed(vm().findNativeType("T.Raw"), 0), {0, word(&x)});
  call("Tala.Array.compactAssign()", {word(raws)});
  EXPECT_EQ(elements(raws), (std::vector<std::uint64_t>{word(&x)}));

  void* ints = makeWith(kInt, {0, 1, 0});
  // Int elements have no null, so compactAssign refuses, reporting under the name compact(), and
  // leaves the values unchanged.
  const Outcome refused = invoke("Tala.Array.compactAssign()", {word(ints)});
  EXPECT_TRUE(refused.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{"Tala.Array.compact(): Can't compact type"});
  EXPECT_EQ(elements(ints), (std::vector<std::uint64_t>{0, 1, 0}));
}

TEST_F(ScriptArray, InlineStructsAreCopiedInAndOut) {
  VMObjectType* type = structType("T.Vec3");
  const VMTypeArg vec3 = VMTypeArg::typed(type, 12);
  void* array = make(vec3, 2);
  const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  // add receives the address of a struct value and copies its 12 bytes into the array.
  add(array, word(a));
  add(array, word(b));
  float out[4] = {9, 9, 9, 9};
  // For struct elements, slot 0 carries the address of the caller's buffer, and opIndexGet copies
  // the element into it.
  call("Tala.Array.opIndexGet(int)", {word(out), word(array), 1});
  EXPECT_EQ(std::memcmp(out, b, sizeof b), 0) << "copied into the caller's storage";
  EXPECT_EQ(out[3], 9.0f) << "nothing past the struct";
  EXPECT_EQ(indexLoose(array, word(b)), -1) << "a copy never matches";
  const auto* storage = static_cast<const std::uint8_t*>(storageOf(array));
  EXPECT_EQ(indexLoose(array, word(storage + 12)), 1) << "the element's own address does";

  // An element of this array added to it while it grows still copies that element.
  add(array, word(storage));
  ASSERT_EQ(capacity(array), 4);
  call("Tala.Array.last()", {word(out), word(array)});
  EXPECT_EQ(std::memcmp(out, a, sizeof a), 0);
  // Inserting an element of its own in front of itself copies that element too.
  insert(array, 0, word(static_cast<const std::uint8_t*>(storageOf(array)) + 12));
  call("Tala.Array.first()", {word(out), word(array)});
  EXPECT_EQ(std::memcmp(out, b, sizeof b), 0);

  // Out of range, and the sum a struct does not have: the caller's storage is cleared.
  call("Tala.Array.opIndexGet(int)", {word(out), word(array), 7});
  // Only three floats are summed because the element size is 12 bytes.
  EXPECT_EQ(out[0] + out[1] + out[2], 0.0f);
  std::memset(out, 0xFF, 12);
  call("Tala.Array.sum()const", {word(out), word(array)});
  EXPECT_EQ(out[0] + out[1] + out[2], 0.0f);
}

TEST_F(ScriptArray, MisusedIndexesAreIgnoredQuietly) {
  void* array = makeWith(kInt, {1, 2, 3});
  // Takes a snapshot of all 40 bytes, the whole capacity of 10 ints, including slots past the
  // count.
  const std::vector<std::uint8_t> before(static_cast<const std::uint8_t*>(storageOf(array)),
                                         static_cast<const std::uint8_t*>(storageOf(array)) + 40);
  for (std::int32_t index : {-1, 3, 10, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(at(array, index), 0u);
    set(array, index, 99);
    removeAtIndex(array, index);
    // Index 3 equals the count, where insert appends, so it is left out of the loop. Index 4, past
    // the count, is tried afterwards.
    if (index != 3) insert(array, index, 99);
  }
  insert(array, 4, 99);
  EXPECT_EQ(elements(array), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(std::memcmp(before.data(), storageOf(array), 40), 0) << "no slot touched, used or not";

  void* empty = make(kInt);
  for (const char* name : {"Tala.Array.first()", "Tala.Array.last()const", "Tala.Array.max()const", "Tala.Array.min()const"}) {
    // On an empty array, first, last, max and min each write 0 over the all-ones slot.
    EXPECT_EQ(call(name, {~0ull, word(empty)}), 0u) << name;
  }
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(ScriptArray, ArraysLiveAsCollectedObjects) {
  VMObjectType* thing = finalizedClass("T.Thing", 8);
  void* held = object(thing);
  void* objects = makeWith(kObject, {word(held)});
  void* ints = makeWith(kInt, {word(held) & 0xFFFFFFFF});
  void* dropped = make(kInt);
  const void* droppedStorage = storageOf(dropped);
  // objects and ints are passed to disableObject and survive the collection. dropped is not passed
  // and is collected together with its storage.
  vm().disableObject(objects);
  vm().disableObject(ints);
  gc().collect();
  EXPECT_TRUE(isLive(objects));
  EXPECT_TRUE(isLive(const_cast<void*>(storageOf(objects))));
  EXPECT_TRUE(isLive(held)) << "the storage of an object array is scanned";
  EXPECT_TRUE(isLive(ints));
  EXPECT_FALSE(isLive(dropped));
  EXPECT_FALSE(isLive(const_cast<void*>(droppedStorage))) << "the finalizer freed the storage";

  // Growth replaces the storage block and frees the old one.
  const void* old = storageOf(ints);
  // Ten more adds take the count from 1 to 11, past the default capacity of 10, forcing one
  // growth.
  for (int i = 0; i < 10; ++i) add(ints, 1);
  EXPECT_FALSE(isLive(const_cast<void*>(old)));
  EXPECT_TRUE(isLive(const_cast<void*>(storageOf(ints))));
}

TEST_F(ScriptArray, FailedGrowthKeepsTheArray) {
  // Each element is 700000 bytes, so growing from capacity 1 to 2 needs 1400000 bytes of storage,
  // and the test expects that growth to fail.
  vm().registerStruct("T.Big", 700000);
  const VMTypeArg big = VMTypeArg::typed(vm().findNativeType("T.Big"), 700000);
  void* array = make(big, 1);
  std::vector<std::uint8_t> value(700000, 0x5A);
  add(array, word(value.data()));
  const Outcome grown = invoke("Tala.Array.add(register)", {word(array), word(value.data())});
  EXPECT_TRUE(grown.stopped);
  const std::vector<std::string> reports = takeReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "Tala.Array: Expansion failed. 1 -> 2");
  EXPECT_EQ(count(array), 1);
  EXPECT_EQ(capacity(array), 1);
  // The last byte of the existing element still holds the 0x5A fill, so the old storage was kept.
  EXPECT_EQ(static_cast<const std::uint8_t*>(storageOf(array))[699999], 0x5A);
}

// --- Tala.AutoDeleteArray ---

class AutoDelete : public ScriptArray {
protected:
  AutoDelete() {
    // Switching cls makes member() and the shared helpers call the AutoDeleteArray natives.
    cls = "Tala.AutoDeleteArray";
    thing = finalizedClass("T.Thing", 8);
  }
  // Builds an AutoDeleteArray whose elements reference T.Thing, with the default capacity.
  void* owning() { return make(VMTypeArg::typed(thing, 0), {}, cls); }
  VMObjectType* thing;
};

TEST_F(AutoDelete, OwnedObjectsLiveUntilTheArrayDeletesThem) {
  void* array = owning();
  // The array is passed to disableObject so that it survives gc().collect() below.
  vm().disableObject(array);
  void* a = object(thing);
  void* b = object(thing);
  void* c = object(thing);
  for (void* o : {a, b, c}) add(array, word(o));
  add(array, 0);  // null is kept as it is
  EXPECT_EQ(count(array), 4);
  // Adding an object to the array marks it scoped.
  EXPECT_TRUE(flags(a) & kObjectScoped);
  gc().collect();
  for (void* o : {a, b, c}) EXPECT_TRUE(isLive(o)) << "owned objects outlive collections";

  // Removing b finalizes it at once and shifts c and the null element down one slot.
  call(member("remove(register)"), {word(array), word(b)});
  EXPECT_EQ(finalizedCount(b), 1u) << "removal deletes at once";
  EXPECT_FALSE(isLive(b));
  EXPECT_EQ(elements(array), (std::vector<std::uint64_t>{word(a), word(c), 0}));
  EXPECT_EQ(static_cast<const std::uint64_t*>(storageOf(array))[3], 0u) << "the vacated slot is null";

  removeAtIndex(array, 0);
  EXPECT_EQ(finalizedCount(a), 1u);
  EXPECT_EQ(elements(array), (std::vector<std::uint64_t>{word(c), 0}));

  // clear finalizes the remaining object and empties the array.
  call(member("clear()"), {word(array)});
  EXPECT_EQ(finalizedCount(c), 1u);
  EXPECT_EQ(count(array), 0);
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(AutoDelete, FinalizingTheArrayDeletesItsObjectsInOrder) {
  void* array = owning();
  void* a = object(thing);
  void* b = object(thing);
  add(array, word(a));
  add(array, word(b));
  const void* storage = storageOf(array);
  gc().collect();  // the array itself is unreachable
  EXPECT_FALSE(isLive(array));
  EXPECT_FALSE(isLive(const_cast<void*>(storage)));
  // Finalizing the array deletes its elements in index order, a before b, and frees its storage
  // too.
  ASSERT_GE(vmtest::gcLog().finalized.size(), 2u);
  EXPECT_EQ(vmtest::gcLog().finalized[0], a);
  EXPECT_EQ(vmtest::gcLog().finalized[1], b);
}

TEST_F(AutoDelete, AnObjectBelongsToOneArrayOnly) {
  void* first = owning();
  void* second = owning();
  void* o = object(thing);
  add(first, word(o));
  // The expected text carries the object's address, so it is built with the same formatMessage.
  const std::string scoped = formatMessage("Tala.AutoDeleteArray.add(): Already scope #<T.Thing:%p>", o).c_str();
  // A second add of o is refused by the array that owns it and by a different array alike, and
  // neither count changes.
  for (void* array : {first, second}) {
    const Outcome again = invoke(member("add(register)"), {word(array), word(o)});
    EXPECT_TRUE(again.stopped);
    EXPECT_EQ(takeReports(), std::vector<std::string>{scoped});
  }
  EXPECT_EQ(count(first), 1);
  EXPECT_EQ(count(second), 0);

  void* stranger = object(thing);
  // Removing an object that is not there reports under Tala.Array's name and deletes nothing,
  // while index reports under the AutoDeleteArray name.
  const Outcome notThere = invoke(member("remove(register)"), {word(second), word(stranger)});
  EXPECT_TRUE(notThere.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{
                               formatMessage("Tala.Array.remove(in Element): Not found #<T.Thing:%p>", stranger).c_str()});
  EXPECT_EQ(finalizedCount(stranger), 0u);
  const Outcome missing = invoke(member("index(register)const"), {0, word(second), word(stranger)});
  EXPECT_EQ(static_cast<std::int32_t>(missing.result), -1);
  EXPECT_EQ(takeReports(), std::vector<std::string>{
                               formatMessage("Tala.AutoDeleteArray.index(in Element): Not found #<T.Thing:%p>", stranger).c_str()});
  EXPECT_EQ(static_cast<std::int32_t>(call(member("index(register)const"), {0, word(first), word(o)})), 0);
}

TEST_F(AutoDelete, AnArrayOfNonObjectsIsReportedAndMadeAnyway) {
  // An int element type is reported and stops the runner, yet the array is still created with the
  // default capacity of 10.
  const Outcome made = create(kInt, cls, {});
  EXPECT_TRUE(made.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{"Tala.AutoDeleteArray.this(): int is not a object family"});
  void* array = pointer(made.result);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(capacity(array), 10);
  // Its values are kept, never treated as objects.
  add(array, 1234);
  removeAtIndex(array, 0);
  EXPECT_EQ(count(array), 0);
}

TEST_F(AutoDelete, GrowsAndIgnoresMisusedIndexes) {
  void* array = make(VMTypeArg::typed(thing, 0), 1, cls);
  vm().disableObject(array);
  void* a = object(thing);
  void* b = object(thing);
  add(array, word(a));
  add(array, word(b));
  // Capacity 1 doubles to 2 on the second add.
  EXPECT_EQ(capacity(array), 2);
  EXPECT_EQ(call(member("last()const"), {0, word(array)}), word(b));
  // Out-of-range reads give 0 and removals are ignored, so both objects stay and none is
  // finalized.
  for (std::int32_t index : {-1, 2, INT_MAX}) {
    EXPECT_EQ(at(array, index), 0u);
    removeAtIndex(array, index);
  }
  EXPECT_EQ(count(array), 2);
  EXPECT_EQ(vmtest::gcLog().finalized.size(), 0u);
}

}  // namespace

namespace {

TEST(ScriptArrayCapacity, StorageSizesAreCheckedIn64Bits) {
  using talavm::Array;
  using talavm::VMTypeArg;
  const VMTypeArg i32 = VMTypeArg::primitive(talavm::kValueInt);
  const VMTypeArg none = VMTypeArg::primitive(3);
  talavm::VMObjectType pod(nullptr, "T.Huge", talavm::kKindPod, 0, 0);
  const VMTypeArg huge = VMTypeArg::typed(&pod, 0x40000000);
  struct Case {
    VMTypeArg type;
    std::int64_t capacity;
    bool valid;
  };
  // A capacity must be at least 1 and give storage under 2 GiB. 0x1FFFFFFF ints take 0x7FFFFFFC
  // bytes and pass, while 0x20000000 ints take 0x80000000 bytes and fail. Kind 3 stores nothing,
  // so only the capacity itself is limited: 0x7FFFFFFF passes, while 0x80000000 and 0x100000000
  // fail. With 1 GiB elements, 1 passes and 2 does not.
  const Case cases[] = {
      {i32, 1, true},           {i32, 0, false},           {i32, -1, false},
      {i32, 0x1FFFFFFF, true},  {i32, 0x20000000, false},  // 2 GiB of storage is one byte too many
      {none, 0x7FFFFFFF, true}, {none, 0x80000000, false}, {none, 0x100000000, false},
      {huge, 1, true},          {huge, 2, false},          {huge, 0x100000002, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Array::isValidCapacity(c.type, c.capacity), c.valid) << c.capacity;
  }
}

}  // namespace

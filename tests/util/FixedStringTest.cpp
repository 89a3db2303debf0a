/*
 * Checks the zem::util string helpers and two holders: FixedString truncates into a fixed,
 * NUL-filled buffer; StrCopy, StrCompare and StrLength; Pointer, which holds without deleting; and
 * InPlace, which builds an object inside its own storage. Counted tracks live instances through a
 * shared counter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zem/util/CString.h"
#include "zem/util/FixedString.h"
#include "zem/util/InPlace.h"
#include "zem/util/Pointer.h"

using zem::util::FixedString;

TEST(FixedString, CutsLongTextsAndAlwaysTerminates) {
  FixedString<8> s("abcdefghij");
  // Capacity 8 includes the terminator, so 7 characters remain.
  EXPECT_STREQ(s.c_str(), "abcdefg");
  FixedString<8> empty;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(empty.c_str()[i], '\0');
  s.assign("xy");
  EXPECT_STREQ(s.c_str(), "xy");
  for (int i = 2; i < 8; ++i) EXPECT_EQ(s.c_str()[i], '\0') << i;  // the rest is NUL-filled
}

TEST(FixedString, FormatCutsAt383Characters) {
  std::string long601(601, 'x');
  auto s = FixedString<>::Format("%s", long601.c_str());
  // The default capacity is 384 bytes, which leaves room for 383 characters plus the NUL.
  EXPECT_EQ(std::strlen(s.c_str()), 383u);
  EXPECT_EQ(sizeof s, 384u);
  auto hook = FixedString<128>::Format("%s.%s(%s)", "Enemy", "onProcBegin", "");
  EXPECT_STREQ(hook.c_str(), "Enemy.onProcBegin()");
  EXPECT_STREQ(FixedString<>::Format("achievement_%02d", 7).c_str(), "achievement_07");
}

TEST(CString, CopyAndCompare) {
  char buf[4] = {'q', 'q', 'q', 'q'};
  zem::util::StrCopy(buf, "hello", sizeof buf);
  // Capacity 4 keeps three characters and the NUL.
  EXPECT_STREQ(buf, "hel");
  char untouched = 'q';
  zem::util::StrCopy(&untouched, "hello", 0);  // capacity 0 writes nothing
  EXPECT_EQ(untouched, 'q');
  EXPECT_EQ(zem::util::StrCompare("a", "a"), 0);
  EXPECT_LT(zem::util::StrCompare("a", "b"), 0);
  EXPECT_EQ(zem::util::StrLength("abc"), 3u);
}

TEST(Pointer, HoldsWithoutOwning) {
  zem::util::Pointer<int> p;
  EXPECT_EQ(p.get(), nullptr);
  EXPECT_EQ(p.release(), nullptr);
  EXPECT_EQ(p.get(), nullptr);
  int v = 3;
  p.set(&v);
  // release hands back the pointer and empties the holder.
  EXPECT_EQ(p.release(), &v);
  EXPECT_EQ(p.get(), nullptr);
  p.set(&v);
  p.clear();
  EXPECT_EQ(p.get(), nullptr);
}

namespace {
struct Counted {
  explicit Counted(int* live, int value) : live(live), value(value) { ++*live; }
  ~Counted() { --*live; }
  int* live;
  int value;
};
}  // namespace

TEST(InPlace, BuildsInsideItsStorageAndDestroysOnReplaceResetAndExit) {
  int live = 0;
  {
    zem::util::InPlace<Counted> holder;
    EXPECT_FALSE(holder.has());
    EXPECT_EQ(holder.get(), nullptr);
    holder.emplace(&live, 1);
    EXPECT_EQ(live, 1);
    auto* first = holder.get();
    // The object's address lies within the holder's own bytes.
    EXPECT_GE(reinterpret_cast<const char*>(first), reinterpret_cast<const char*>(&holder));
    EXPECT_LT(reinterpret_cast<const char*>(first), reinterpret_cast<const char*>(&holder + 1));
    holder.emplace(&live, 2);
    // Emplacing over a live object destroys it first, so the count stays at 1.
    EXPECT_EQ(live, 1);
    EXPECT_EQ(holder.get()->value, 2);
    holder.reset();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(holder.has());
    holder.reset();
    // reset on an empty holder does nothing; this third object is destroyed when the holder leaves
    // scope.
    holder.emplace(&live, 3);
  }
  EXPECT_EQ(live, 0);
}

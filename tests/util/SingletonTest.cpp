/*
 * Checks when each singleton kind stops being reachable during its own destruction. Explicit
 * clears its registration in its destructor body, which runs before its members are destroyed, so
 * Member's destructor sees no instance. Closed leaves that to its ClosedSingleton base, whose
 * destructor runs after the members, so they still find it through ClosedReader. The tests also
 * cover one Closed replacing another and a constructor that throws after registering.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "zem/util/ClosedSingletonAccessor.h"
#include "zem/util/ExplicitSingleton.h"

using zem::util::ClosedSingleton;
using zem::util::ClosedSingletonAccessor;
using zem::util::ExplicitSingleton;

namespace {

// Reaches each kind of singleton from a member destructor of the singleton itself.
struct Explicit;
struct Closed;
struct ClosedReader : ClosedSingletonAccessor<Closed> {
  // Exposes getSingleton as a static so Member's destructor can query the Closed registration.
  static Closed* get() { return getSingleton(); }
};

struct Member {
  bool* explicitSeen = nullptr;
  bool* closedSeen = nullptr;
  ~Member();
};

struct Explicit : ExplicitSingleton<Explicit> {
  explicit Explicit(bool* seen) {
    member.explicitSeen = seen;
    registerInstance(this);
  }
  ~Explicit() { unregisterInstance(); }
  Member member;
};

struct Closed : ClosedSingleton<Closed> {
  explicit Closed(bool* seen = nullptr, bool fail = false) {
    member.closedSeen = seen;
    // Registration comes before the possible throw; the failing case shows that unwinding, which
    // destroys the finished base subobject, leaves nothing registered.
    registerInstance(this);
    if (fail) throw std::runtime_error("constructor failed");
  }
  Member member;
};

// Each non-null flag records whether its owner's singleton could still be reached while this
// member was being destroyed.
Member::~Member() {
  if (explicitSeen) *explicitSeen = ExplicitSingleton<Explicit>::hasInstance();
  if (closedSeen) *closedSeen = ClosedReader::get() != nullptr;
}

// Neither singleton can be copied, and both bases add no storage to the derived type.
static_assert(!std::is_copy_constructible_v<Explicit> && !std::is_copy_assignable_v<Closed>);
static_assert(std::is_empty_v<ClosedSingleton<Closed>> && std::is_empty_v<ExplicitSingleton<Explicit>>);

}  // namespace

TEST(ExplicitSingleton, UnreachableWhileItsMembersAreDestroyed) {
  EXPECT_FALSE(Explicit::hasInstance());
  EXPECT_EQ(Explicit::getInstance(), nullptr);
  // Starts true so that only the destructor's write can turn it false.
  bool seenDuringMemberDestruction = true;
  {
    Explicit e(&seenDuringMemberDestruction);
    EXPECT_EQ(Explicit::getInstance(), &e);
    EXPECT_TRUE(Explicit::hasInstance());
  }
  EXPECT_FALSE(seenDuringMemberDestruction);
  EXPECT_FALSE(Explicit::hasInstance());
}

TEST(ClosedSingleton, ReachableThroughTheAccessorWhileItsMembersAreDestroyed) {
  EXPECT_EQ(ClosedReader::get(), nullptr);
  bool seenDuringMemberDestruction = false;
  {
    Closed c(&seenDuringMemberDestruction);
    EXPECT_EQ(ClosedReader::get(), &c);
    EXPECT_TRUE(Closed::hasInstance());
  }
  EXPECT_TRUE(seenDuringMemberDestruction);
  EXPECT_FALSE(Closed::hasInstance());
}

TEST(ClosedSingleton, DestroyingAReplacedInstanceKeepsTheNewerRegistration) {
  // The heap instance registers first and is then replaced by second; deleting the older one
  // afterwards must leave second registered.
  auto* first = new Closed;
  Closed second;
  EXPECT_EQ(ClosedReader::get(), &second);
  delete first;
  EXPECT_EQ(ClosedReader::get(), &second);
}

TEST(ClosedSingleton, UnregisteredWhenTheConstructorFails) {
  EXPECT_THROW(Closed(nullptr, true), std::runtime_error);
  EXPECT_FALSE(Closed::hasInstance());
}

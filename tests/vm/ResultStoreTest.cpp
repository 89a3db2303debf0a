// The named result stores: each writes its value at a result slot as natives hand results back.
#include <gtest/gtest.h>

#include <cstdint>

#include "bind/Registrar.h"
#include "talavm/VMCallContext.h"

namespace {

using talavm::VMRegister;

TEST(ResultStores, PointerResultsAreTheWholeAddress) {
  VMRegister slot{};
  slot.bits = ~std::uint64_t{0};
  const char text[] = "text";
  talavm::storeStringResult(&slot, text);
  EXPECT_EQ(slot.asPointer<const char>(), text);
  const char16_t wide[] = u"wide";
  bind::storeWStringResult(&slot, wide);
  EXPECT_EQ(slot.asPointer<const char16_t>(), wide);
  int object = 0;
  bind::storePointerResult(&slot, &object);
  EXPECT_EQ(slot.asPointer<int>(), &object);
  bind::storeStringResult(&slot, nullptr);
  EXPECT_EQ(slot.bits, 0u);
}

}  // namespace

/*
 * Checks that a Location keeps its previous position until updatePrevPos, that its center
 * positions add the to-center offset to the current or previous position, and that New without an
 * offset gives a zero offset, with Delete accepting null.
 */
#include <gtest/gtest.h>

#include "nobj/Location.h"

namespace {

void expectVector(const zem::Vector2& v, float x, float y) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
}

TEST(LocationTest, PreviousPositionMovesOnlyOnRequest) {
  nobj::Location* location = nobj::Location::New(zem::Vector2(1, 2), zem::Vector2(0, 0.5f));
  expectVector(location->centerPos(), 1, 2.5f);
  location->setPos(zem::Vector2(3, 2));
  expectVector(location->prevPos(), 1, 2);
  expectVector(location->prevCenterPos(), 1, 2.5f);
  expectVector(location->centerPos(), 3, 2.5f);
  location->updatePrevPos();
  expectVector(location->prevPos(), 3, 2);
  location->setToCenter(zem::Vector2(-1, 0));
  expectVector(location->toCenter(), -1, 0);
  // The previous center uses the new offset at once: prevPos (3,2) plus toCenter (-1,0) gives
  // (2,2).
  expectVector(location->prevCenterPos(), 2, 2);
  nobj::Location::Delete(location);

  location = nobj::Location::New(zem::Vector2(4, 5));
  expectVector(location->toCenter(), 0, 0);
  expectVector(location->prevPos(), 4, 5);
  nobj::Location::Delete(location);
  nobj::Location::Delete(nullptr);
}

}  // namespace

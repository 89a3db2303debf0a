#pragma once

#include <gtest/gtest.h>

#include "base/CCDirector.h"

namespace enginesupport {

// The engine without a view: every frame's dt is kFrameTime (0 for the first frame after a start, as in the
// engine). TearDown drops every action, ends the director and runs the purge, which exits every scene and drains the pools, so
// each test starts from a fresh engine.
class HeadlessEngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrameTime = 1.0f / 30;

  void SetUp() override;
  void TearDown() override;

  cocos2d::Director* director() const { return cocos2d::Director::getInstance(); }
  // Runs the director's main loop n times.
  void runFrames(int n = 1);
  // Releases what waits in the autorelease pool, as the end of a frame does.
  void drainPool();
};

}  // namespace enginesupport

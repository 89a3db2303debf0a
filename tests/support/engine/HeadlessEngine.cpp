#include "support/engine/HeadlessEngine.h"

#include "base/CCAutoreleasePool.h"

namespace enginesupport {

void HeadlessEngineTest::SetUp() {
  director()->setFixedDeltaTime(kFrameTime);
}

void HeadlessEngineTest::TearDown() {
  director()->end();
  director()->mainLoop();
}

void HeadlessEngineTest::runFrames(int n) {
  for (int i = 0; i < n; ++i) director()->mainLoop();
}

void HeadlessEngineTest::drainPool() {
  cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace enginesupport

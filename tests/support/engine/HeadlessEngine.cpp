#include "support/engine/HeadlessEngine.h"

#include "2d/CCActionManager.h"
#include "base/CCAutoreleasePool.h"

namespace enginesupport {

void HeadlessEngineTest::SetUp() {
  director()->setFixedDeltaTime(kFrameTime);
}

void HeadlessEngineTest::TearDown() {
  // Nodes a test built outside the scene keep their actions, and the action manager keeps them: let go
  // of both so that the end of the director frees everything.
  director()->getActionManager()->removeAllActions();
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

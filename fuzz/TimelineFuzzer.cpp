// Reads any bytes as a layout's timeline and plays it on the layout's own tree: a few frames, a jump past
// the end and back. Nothing the keys, easings or speeds say may be undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "2d/CCActionManager.h"
#include "2d/CCNode.h"
#include "FuzzEngine.h"
#include "base/CCData.h"
#include "base/CCDirector.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cocos2d::Data bytes;
  bytes.copy(data, static_cast<ssize_t>(size));
  cocos2d::Node* root = cocos2d::CSLoader::createNode(bytes);
  cocostudio::timeline::ActionTimeline* action = cocos2d::CSLoader::createTimeline(bytes, "fuzz.csb");
  if (root && action) {
    root->runAction(action);
    action->gotoFrameAndPlay(0, true);
    for (float dt : {1 / 60.0f, 1 / 30.0f, 0.5f, 1000.0f, -1.0f}) action->step(dt);
    cocos2d::Director::getInstance()->getActionManager()->removeAllActions();
  } else if (action) {
    action->gotoFrameAndPlay(0, true);
    action->step(1 / 30.0f);
  }
  fuzzengine::endInput();
  return 0;
}

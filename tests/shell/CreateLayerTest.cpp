/*
 * Checks scn::createLayer with a probe layer whose constructor arguments decide the result of init
 * and which counts its live instances in s_alive. A layer whose init succeeds comes back with
 * reference count 1 inside the current autorelease pool, and draining the pool frees it. A layer
 * whose init fails yields null and is already destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "2d/CCLayer.h"
#include "base/CCAutoreleasePool.h"
#include "scn/CreateLayer.h"
#include "support/engine/HeadlessEngine.h"

namespace {

// The constructor adds one and the destructor takes one away. The test resets it before use.
int s_alive = 0;

// A layer whose init() answers what its constructor was given.
class ProbeLayer : public cocos2d::Layer {
public:
  ProbeLayer(std::string name, bool initWorks) : name_(std::move(name)), initWorks_(initWorks) { ++s_alive; }
  ~ProbeLayer() override { --s_alive; }
  bool init() override {
    inited_ = true;
    return initWorks_ && Layer::init();
  }
  const std::string& name() const { return name_; }
  bool inited() const { return inited_; }

private:
  std::string name_;
  bool initWorks_;
  bool inited_ = false;
};

class CreateLayerTest : public enginesupport::HeadlessEngineTest {};

TEST_F(CreateLayerTest, AnInitialisedLayerWaitsInThePoolAndAFailedOneIsGone) {
  s_alive = 0;
  ProbeLayer* layer = scn::createLayer<ProbeLayer>("made", true);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->name(), "made");
  EXPECT_TRUE(layer->inited());
  EXPECT_EQ(layer->getReferenceCount(), 1u);
  EXPECT_TRUE(cocos2d::PoolManager::getInstance()->getCurrentPool()->contains(layer));
  drainPool();
  EXPECT_EQ(s_alive, 0) << "released with the pool";

  EXPECT_EQ(scn::createLayer<ProbeLayer>(std::string("failed"), false), nullptr);
  EXPECT_EQ(s_alive, 0) << "deleted at once";
}

}  // namespace

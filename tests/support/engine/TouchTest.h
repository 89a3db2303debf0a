#pragma once

// A running 100x100-point scene for widget touch tests: touches given in points (GL coordinates), the
// engine's millisecond clock under the test's control, and the screen's DPI and scale.

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/ccUtils.h"
#include "platform/CCDevice.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

#include <cstdint>
#include <utility>

namespace enginesupport {

// A size as a comparable pair.
inline std::pair<float, float> dims(const cocos2d::Size& size) { return {size.width, size.height}; }
using Dims = std::pair<float, float>;

class TouchTest : public HeadlessEngineTest {
 protected:
  static constexpr float kDesign = 100;

  void SetUp() override {
    HeadlessEngineTest::SetUp();
    cocos2d::utils::setTimeInMillisecondsSource([this] { return nowMs; });
    useScreen(1.0f, 160);
    scene = cocos2d::Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
  }

  void TearDown() override {
    cocos2d::utils::setTimeInMillisecondsSource(nullptr);
    cocos2d::Device::setDPI(160);
    HeadlessEngineTest::TearDown();
  }

  // A frame of kDesign × scale pixels showing the kDesign-point design, at dpi dots per inch.
  void useScreen(float scale, int dpi) {
    view = enginesupport::HeadlessView::create(kDesign * scale, kDesign * scale);
    view->setDesignResolutionSize(kDesign, kDesign, cocos2d::ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    cocos2d::Device::setDPI(dpi);
  }

  // One touch (id 1) at a point in design points (GL coordinates), after `ms` milliseconds.
  void touch(void (cocos2d::GLView::*handler)(int, std::intptr_t[], float[], float[]), float x, float y, int ms) {
    nowMs += ms;
    std::intptr_t id = 1;
    const float scale = view->getScaleX();
    float xs[] = {x * scale}, ys[] = {(kDesign - y) * scale};
    (view->*handler)(1, &id, xs, ys);
  }
  void begin(float x, float y, int ms = 0) { touch(&cocos2d::GLView::handleTouchesBegin, x, y, ms); }
  void move(float x, float y, int ms = 0) { touch(&cocos2d::GLView::handleTouchesMove, x, y, ms); }
  void end(float x, float y, int ms = 0) { touch(&cocos2d::GLView::handleTouchesEnd, x, y, ms); }
  void cancel(float x, float y, int ms = 0) { touch(&cocos2d::GLView::handleTouchesCancel, x, y, ms); }

  enginesupport::HeadlessView* view = nullptr;
  cocos2d::Scene* scene = nullptr;
  long long nowMs = 1000;
};

}  // namespace enginesupport

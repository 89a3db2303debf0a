#pragma once

#include "platform/CCGLView.h"

namespace enginesupport {

// A view without a window or GL context: sizes, policies and touches only.
class HeadlessView : public cocos2d::GLView {
 public:
  static HeadlessView* create(float frameWidth, float frameHeight) {
    auto* view = new HeadlessView();
    view->setFrameSize(frameWidth, frameHeight);
    view->autorelease();
    return view;
  }

  void end() override { _ended = true; }
  bool isOpenGLReady() override { return !_ended; }
  bool windowShouldClose() override { return _ended; }
  void swapBuffers() override {}

 private:
  bool _ended = false;
};

}  // namespace enginesupport

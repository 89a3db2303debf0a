#pragma once

#include <string>
#include <vector>

#include "2d/CCLayer.h"
#include "base/CCData.h"
#include "c2dw/Touch.h"
#include "module/gui/EventListenerGesture.h"
#include "talavm/VMObjectRef.h"

namespace cocos2d {
class Scene;
}
namespace talavm {
class VMCore;
class VMRunner;
}  // namespace talavm

namespace scn {

// Hosts one script scene, the class "Scn.<name>.Scene" of "tala/Default.bin", on a VM of its own:
// boots the VM with every native namespace registered, creates the scene object, drives it each
// frame, hands it touches and swipes, gives the back key to the button registry, and switches to the
// scene it names once it has ended. One host, and so one VM, exists at a time.
class Tala : public cocos2d::Layer {
public:
  // A new autoreleased scene with a booted host; null when the layer cannot be made.
  static cocos2d::Scene* createScene(const std::string& name);
  // VMs alive now: at most one outside a boot.
  static int liveVMs();

  explicit Tala(std::string name);
  ~Tala() override;

  bool init() override;
  void update(float dt) override;
  void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;
  virtual void onSwipe(module::gui::EventListenerGesture::SwipeDirection direction);

  const std::string& sceneName() const { return name_; }
  // "Scn.<name>.Scene.<method>".
  std::string methodName(const char* method) const;

private:
  void startScript();
  // Makes the method the runner's entry when the class has it; false (silently) when not.
  bool enter(const char* method);
  void run();
  void checkEnd();
  void changeScene(const std::string& next);
  // Hands the touches to the script method as a snapshot that is emptied again after the call.
  // Began touches go to the system first (ripples).
  void passTouches(const char* method, const std::vector<cocos2d::Touch*>& touches, bool began = false);

  std::string name_;
  cocos2d::Data archive_;
  talavm::VMCore* vm_ = nullptr;
  talavm::VMRunner* runner_ = nullptr;
  talavm::VMObjectRef object_;
  // The one snapshot scripts see; a script that keeps it reads no touches after its handler.
  c2dw::Touch touch_{{}};
  // Set once "isEnd()" answered true: nothing more reaches the script but "onEnd()".
  bool ended_ = false;
  bool updated_ = false;
};

}  // namespace scn

#pragma once

#include "module/gui/Manager.h"
#include "msg/MessageTable.h"
#include "save/Manager.h"
#include "sbw/SBPlayManager.h"
#include "shader/Manager.h"
#include "snd/Manager.h"
#include "toucheffect/Manager.h"
#include "wipe/Manager.h"
#include "zem/util/ExplicitSingleton.h"
#include "zem/util/Random.h"

namespace c2dw {
class Touch;
}
namespace cocos2d {
class Layer;
class Node;
}  // namespace cocos2d

namespace scn {

// The composition root of the running game: built once by the root scene, it owns the services, hangs
// their nodes on whichever scene is attached, and takes the frames, touch beginnings, swipes and the
// back key from the script scene host. Scripts see it as "Scn.System".
class System : public zem::util::ExplicitSingleton<System> {
public:
  static constexpr float kTallScreenOffset = 140.0f;

  System();
  virtual ~System();

  virtual cocos2d::Node* getRootNode() const { return rootNode_; }
  // Retains the new node and releases the old one.
  virtual void setRootNode(cocos2d::Node* node);

  // Attach and detach alternate: every scene detaches before the next one attaches.
  void attachScene(cocos2d::Layer* layer);
  void detachScene();

  void preUpdate() {}
  void update();
  void postUpdate() { background_ = false; }
  // Starts a ripple under each touch; never consumes them.
  bool onTouchesBegan(const c2dw::Touch& touches);
  bool onSwipe(int direction);
  void onKeyBack();
  // The application resigned active; the first update after the return still sees it.
  void setBackground() { background_ = true; }
  // Another language: the save record takes it (nothing is written) and the texts follow at once.
  // False, changing nothing, for the current one.
  bool resetLanguage(std::int32_t lang);

  // The attached scene's layer, null while detached.
  cocos2d::Layer* root() const { return currentLayer_; }
  snd::Manager* snd() { return &sound_; }
  save::Manager* save() { return &save_; }
  msg::MessageTable& messages() { return messages_; }
  wipe::Manager* wipe() { return &wipe_; }
  toucheffect::Manager& touchEffects() { return touchEffects_; }
  module::gui::Manager& buttons() { return buttons_; }
  zem::util::Random* random() { return &random_; }
  float frameRate() const { return 30.0f; }
  bool isBackground() const { return background_; }
  bool isAndroid() const { return android_; }
  float iPhoneXOffset() const { return tallScreen_ ? kTallScreenOffset : 0.0f; }

private:
  cocos2d::Layer* currentLayer_ = nullptr;
  cocos2d::Node* rootNode_ = nullptr;
  sbw::SBPlayManager playListener_;
  snd::Manager sound_;
  shader::Manager shader_;
  save::Manager save_;
  msg::MessageTable messages_;
  wipe::Manager wipe_;
  toucheffect::Manager touchEffects_;
  module::gui::Manager buttons_;
  zem::util::Random random_;
  bool background_ = false;
  bool android_ = false;
  bool tallScreen_ = false;
};

}  // namespace scn

/*
 * The composition root: the constructor wires the saved settings into sound and texts and creates
 * the retained root node; attachScene and detachScene move that node and the services from one
 * scene layer to the next; the input callbacks forward to the ripple and button services.
 */
#include "scn/System.h"

#include "2d/CCLayer.h"
#include "c2dw/Touch.h"
#include "base/CCDirector.h"
#include "platform/CCGLView.h"
#include "scn/Trace.h"

namespace scn {

namespace {
constexpr int kRootNodeZ = 999;

bool viewIsTall() {
  cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
  return view && view->isIPhoneX();
}
}  // namespace

// save_ is declared before messages_, so the saved language is ready when the table is built.
System::System() : messages_(save_.lang()), tallScreen_(viewIsTall()) {
  sound_.setBgmEnable(save_.isBgmOn());
  sound_.setSeEnable(save_.isSeOn());
  setRootNode(cocos2d::Layer::create());
  rootNode_->setPosition(0.0f, iPhoneXOffset());
  // Registered last, so getInstance never hands out a half-built system.
  registerInstance(this);
}

System::~System() {
  setRootNode(nullptr);
  unregisterInstance();
}

void System::setRootNode(cocos2d::Node* node) {
  // Returning on the same node keeps it from being released before it is retained again.
  if (node == rootNode_) return;
  if (node) node->retain();
  if (rootNode_) rootNode_->release();
  rootNode_ = node;
}

void System::attachScene(cocos2d::Layer* layer) {
  currentLayer_ = layer;
  // Z 999 keeps the shared nodes above the scene's own content.
  layer->addChild(rootNode_, kRootNodeZ);
  shader_.attach();
  save_.attach(rootNode_);
  wipe_.attach(rootNode_);
  touchEffects_.attach(layer);
}

void System::detachScene() {
  touchEffects_.detach(currentLayer_);
  wipe_.detach(rootNode_);
  save_.detach(rootNode_);
  shader_.release();
  rootNode_->removeFromParentAndCleanup(false);
  currentLayer_ = nullptr;
}

bool System::onTouchesBegan(const c2dw::Touch& touches) {
  trace("ripple %d", touches.count());
  touchEffects_.startTouches(touches);
  return false;
}

void System::update() {
  sound_.update();
  save_.update();
}

bool System::resetLanguage(std::int32_t lang) {
  if (lang == save_.lang()) return false;
  save_.setLang(lang);
  messages_.load(lang);
  return true;
}

bool System::onSwipe(int) { return false; }

void System::onKeyBack() {
  const bool accepted = buttons_.onBackKey();
  trace("back-key %s", accepted ? "accepted" : "refused");
}

}  // namespace scn

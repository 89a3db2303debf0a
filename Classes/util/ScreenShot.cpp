/*
 * Each shot overload fills in the running scene, the window size and centre, or the default file
 * name, and passes down to the last overload. That overload draws the node into a render texture
 * of the capture's size. It then hands the texture to the engine's asynchronous save, whose
 * callback drops the reference taken earlier.
 */
#include "util/ScreenShot.h"

#include "2d/CCNode.h"
#include "2d/CCRenderTexture.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"

namespace util {

namespace {

cocos2d::Node* runningScene() {
  return cocos2d::Director::getInstance()->getRunningScene();
}

}  // namespace

void ScreenShot::shot() const {
  shot(kDefaultFile);
}

void ScreenShot::shot(const std::string& fileName) const {
  shot(runningScene(), fileName);
}

void ScreenShot::shot(cocos2d::Node* node, const std::string& fileName) const {
  const cocos2d::Size& window = cocos2d::Director::getInstance()->getWinSize();
  // Centring on the window's centre makes the offset zero, so a full-window shot leaves the node
  // where it is.
  shot(window, cocos2d::Vec2(window.width / 2.0f, window.height / 2.0f), node, fileName);
}

void ScreenShot::shot(const cocos2d::Size& size, const cocos2d::Vec2& position, const std::string& fileName) const {
  shot(size, position, runningScene(), fileName);
}

void ScreenShot::shot(const cocos2d::Size& size, const cocos2d::Vec2& position, cocos2d::Node* node,
                      const std::string& fileName) const {
  if (!node) return;
  auto* texture = cocos2d::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!texture) return;
  // Held until the file is written, however the frame's pools drain in between.
  texture->retain();
  texture->begin();
  // Example: a 200 x 100 capture at (300, 250) gives an offset of (200, 200); the node shifts back
  // by that much, so (300, 250) lands at the texture centre (100, 50).
  const cocos2d::Vec2 offset = position - cocos2d::Vec2(size.width / 2.0f, size.height / 2.0f);
  node->setPosition(node->getPosition() - offset);
  node->visit();
  texture->end();
  // The callback releases the reference retained above, so the texture lives only until the file
  // has been written.
  texture->saveToFile(fileName, true, [](cocos2d::RenderTexture* saved, const std::string&) { saved->release(); });
}

}  // namespace util

/*
 * Builds a scene sized to the director's window, and renders it by visiting the whole tree with
 * the scene's own node-to-parent transform as the parent transform.
 */
#include "2d/CCScene.h"

#include <new>

#include "base/CCDirector.h"

namespace cocos2d {

Scene::Scene() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
  auto* scene = new (std::nothrow) Scene();
  if (scene && scene->init()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

bool Scene::init() {
  setContentSize(_director->getWinSize());
  return true;
}

void Scene::render(Renderer* renderer) {
  visit(renderer, getNodeToParentTransform(), 0);
}

}  // namespace cocos2d

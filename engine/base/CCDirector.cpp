#include "base/CCDirector.h"

#include <algorithm>

#include "2d/CCActionManager.h"
#include "2d/CCFontAtlasCache.h"
#include "2d/CCScene.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCEventDispatcher.h"
#include "base/CCScheduler.h"
#include "base/CCUserDefault.h"
#include "base/ccMacros.h"
#include "platform/CCApplication.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGL.h"
#include "platform/CCGLView.h"
#include "renderer/CCGLProgramCache.h"
#include "renderer/CCGLProgramStateCache.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {

namespace {
Director* s_sharedDirector = nullptr;
}

Director* Director::getInstance() {
  if (s_sharedDirector == nullptr) s_sharedDirector = new Director();
  return s_sharedDirector;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {
  // Actions step before every node's update.
  _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
}

Director::~Director() {
  CC_SAFE_RELEASE(_runningScene);
  CC_SAFE_RELEASE(_scheduler);
  CC_SAFE_RELEASE(_actionManager);
  CC_SAFE_RELEASE(_eventDispatcher);
  CC_SAFE_RELEASE(_openGLView);
  s_sharedDirector = nullptr;
  // Drains what is left in the pools.
  PoolManager::destroyInstance();
}

void Director::setScheduler(Scheduler* scheduler) {
  if (scheduler == _scheduler) return;
  CC_SAFE_RETAIN(scheduler);
  CC_SAFE_RELEASE(_scheduler);
  _scheduler = scheduler;
}

void Director::setActionManager(ActionManager* actionManager) {
  if (actionManager == _actionManager) return;
  CC_SAFE_RETAIN(actionManager);
  CC_SAFE_RELEASE(_actionManager);
  _actionManager = actionManager;
}

// ---- the view

void Director::setOpenGLView(GLView* openGLView) {
  if (openGLView == _openGLView) return;
  CC_SAFE_RETAIN(openGLView);
  CC_SAFE_RELEASE(_openGLView);
  _openGLView = openGLView;
  if (_openGLView == nullptr) return;
  _winSizeInPoints = _openGLView->getDesignResolutionSize();
  _eventDispatcher->setEnabled(true);
  if (_openGLView->isOpenGLReady()) attachGLContext(_winSizeInPoints);
}

void Director::setWinSizeFromView(const Size& designSize) {
  _winSizeInPoints = designSize;
  if (_renderer) setProjection();
}

Size Director::getVisibleSize() const {
  return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
  return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

// With the default camera and an identity model-view, unprojecting comes down to flipping y.
Vec2 Director::convertToGL(const Vec2& point) const {
  return Vec2(point.x, _winSizeInPoints.height - point.y);
}

Vec2 Director::convertToUI(const Vec2& point) const {
  return Vec2(point.x, _winSizeInPoints.height - point.y);
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr) {
    CCLOG("runWithScene: refused a null scene");
    return;
  }
  CCASSERT(_runningScene == nullptr, "_runningScene should be null");
  pushScene(scene);
  startAnimation();
}

void Director::pushScene(Scene* scene) {
  if (scene == nullptr) {
    CCLOG("pushScene: refused a null scene");
    return;
  }
  _sendCleanupToScene = false;
  _scenesStack.pushBack(scene);
  _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    CCLOG("replaceScene: refused a null scene");
    return;
  }
  if (_runningScene == nullptr) {
    runWithScene(scene);
    return;
  }
  if (scene == _nextScene) return;
  if (_nextScene != nullptr) {
    // A switch still pending is dropped; it leaves the stack (and usually dies) below.
    if (_nextScene->isRunning()) _nextScene->onExit();
    _nextScene->cleanup();
    _nextScene = nullptr;
  }
  _sendCleanupToScene = true;
  _scenesStack.replace(_scenesStack.size() - 1, scene);
  _nextScene = scene;
}

void Director::setNextScene() {
  if (_runningScene != nullptr) {
    _runningScene->onExitTransitionDidStart();
    _runningScene->onExit();
    if (_sendCleanupToScene) _runningScene->cleanup();
    // A popped or replaced scene usually dies here.
    _runningScene->release();
  }
  _runningScene = _nextScene;
  _nextScene->retain();
  _nextScene = nullptr;
  _runningScene->onEnter();
  _runningScene->onEnterTransitionDidFinish();
}

// ---- the frame

void Director::mainLoop() {
  if (_purgeDirectorInNextLoop) {
    _purgeDirectorInNextLoop = false;
    purgeDirector();
  } else if (!_invalid) {
    drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
}

void Director::calculateDeltaTime() {
  auto now = std::chrono::steady_clock::now();
  if (_nextDeltaTimeZero) {
    _deltaTime = 0.0f;
    _nextDeltaTimeZero = false;
  } else if (_fixedDeltaTime > 0.0f) {
    _deltaTime = _fixedDeltaTime;
  } else {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - _lastUpdate).count();
    _deltaTime = std::max(0.0f, static_cast<float>(micros) / 1000000.0f);
  }
  _lastUpdate = now;
}

void Director::drawScene() {
  calculateDeltaTime();
  _scheduler->update(_deltaTime);
  if (_renderer) _renderer->clear();
  // After the update and before drawing.
  if (_nextScene != nullptr) setNextScene();
  pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  if (_runningScene != nullptr) _runningScene->render(_renderer);
  // Also runs commands queued outside the scene (render textures drawn from an update, for example).
  if (_renderer) _renderer->render();
  popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  _totalFrames++;
  if (_openGLView && _renderer) _openGLView->swapBuffers();
}

void Director::startAnimation() {
  _lastUpdate = std::chrono::steady_clock::now();
  _invalid = false;
  if (Application* application = Application::getInstance())
    application->setAnimationInterval(static_cast<float>(_animationInterval));
  // The time spent stopped does not count as a frame's dt.
  setNextDeltaTimeZero(true);
}

void Director::setAnimationInterval(double interval) {
  _animationInterval = interval;
  if (!_invalid) {
    stopAnimation();
    startAnimation();
  }
}

void Director::purgeCachedData() {
  FontAtlasCache::purgeCachedData();
  if (_renderer) SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  if (_textureCache) _textureCache->removeUnusedTextures();
  FileUtils::getInstance()->purgeCachedEntries();
}

// ---- rendering

void Director::attachGLContext(const Size& winSizeInPoints) {
  detachGLContext();
  // Atlases measured without a context have no textures to draw with, and programs asked for without one
  // have no shaders: both are made anew for this context.
  FontAtlasCache::purgeCachedData();
  GLProgramStateCache::destroyInstance();
  GLProgramCache::destroyInstance();
  _winSizeInPoints = winSizeInPoints;
  _renderer = new Renderer();
  _renderer->initGLView();
  _textureCache = new TextureCache();
  GL::invalidateStateCache();
  // The engine's defaults: alpha blending, no depth test.
  GL::blendFunc(BlendFunc::ALPHA_PREMULTIPLIED.src, BlendFunc::ALPHA_PREMULTIPLIED.dst);
  glDisable(GL_DEPTH_TEST);
  setProjection();
}

void Director::detachGLContext() {
  if (_renderer == nullptr) return;
  // Font atlases and sprite frames hold textures: they go before the textures' context.
  FontAtlasCache::purgeCachedData();
  SpriteFrameCache::destroyInstance();
  CC_SAFE_RELEASE_NULL(_textureCache);
  GLProgramStateCache::destroyInstance();
  GLProgramCache::destroyInstance();
  delete _renderer;
  _renderer = nullptr;
}

void Director::setProjection() {
  setViewport();
  Mat4 orthographic;
  Mat4::createOrthographicOffCenter(0, _winSizeInPoints.width, 0, _winSizeInPoints.height, -1024, 1024,
                                    &orthographic);
  loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthographic);
  loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// The design area: the view's viewport in frame pixels, or the whole win size without a view.
void Director::setViewport() {
  if (_openGLView) {
    const Rect& viewport = _openGLView->getViewPortRect();
    glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y),
               GLsizei(_winSizeInPoints.width * _openGLView->getScaleX()),
               GLsizei(_winSizeInPoints.height * _openGLView->getScaleY()));
    return;
  }
  const Size pixels = getWinSizeInPixels();
  glViewport(0, 0, GLsizei(pixels.width), GLsizei(pixels.height));
}

void Director::setClearColor(const Color4F& clearColor) {
  if (_renderer) _renderer->setClearColor(clearColor);
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
  auto& stack = _matrixStacks[int(type)];
  stack.push_back(stack.back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
  auto& stack = _matrixStacks[int(type)];
  CCASSERT(stack.size() > 1, "popMatrix: the stack would be empty");
  if (stack.size() > 1) stack.pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) {
  _matrixStacks[int(type)].back() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
  _matrixStacks[int(type)].back() = mat;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
  _matrixStacks[int(type)].back() *= mat;
}

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const {
  return _matrixStacks[int(type)].back();
}

// ---- end

void Director::reset() {
  if (_runningScene != nullptr) {
    Scene* running = _runningScene;
    _runningScene = nullptr;
    running->onExit();
    running->cleanup();
    // The running scene goes before the scenes below it, whose destruction it may still rely on.
    _scenesStack.eraseObject(running);
    running->release();
  }
  _nextScene = nullptr;
  _scheduler->unscheduleAll();
  _eventDispatcher->removeAllEventListeners();
  _scenesStack.clear();
  stopAnimation();
  // The caches go with the director, with or without a GL context.
  FontAtlasCache::purgeCachedData();
  SpriteFrameCache::destroyInstance();
  detachGLContext();
  FileUtils::destroyInstance();
  UserDefault::destroyInstance();
}

void Director::purgeDirector() {
  reset();
  if (_openGLView != nullptr) {
    _openGLView->end();
    CC_SAFE_RELEASE_NULL(_openGLView);
  }
  release();
}

}  // namespace cocos2d

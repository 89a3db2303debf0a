#pragma once

#include <chrono>
#include <vector>

#include "base/CCRef.h"
#include "base/CCVector.h"
#include "base/ccTypes.h"
#include "math/CCGeometry.h"
#include "math/Mat4.h"
#include "math/Vec2.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

// The frame loop and the scene stack (one instance).
//
// mainLoop(): a purge requested by end() happens instead of the frame; otherwise, while animating, the frame
// (delta time, scheduler, pending scene switch, visit) and then the autorelease pool drain.
class Director : public Ref {
 public:
  static Director* getInstance();

  // ---- scenes
  Scene* getRunningScene() const { return _runningScene; }
  // Pushes the scene and starts the animation; it enters in the first frame, after that frame's update.
  void runWithScene(Scene* scene);
  // The covered scene stays alive, paused, on the stack.
  void pushScene(Scene* scene);
  // Replaces the top of the stack; the switch happens in the next frame, after its update.
  void replaceScene(Scene* scene);
  // Purges the director at the next mainLoop.
  void end() { _purgeDirectorInNextLoop = true; }
  bool isSendCleanupToScene() const { return _sendCleanupToScene; }

  // ---- the frame
  void mainLoop();
  // Frames run from startAnimation() to stopAnimation(); the first frame after a start has dt = 0.
  void startAnimation();
  void stopAnimation() { _invalid = true; }
  bool isAnimating() const { return !_invalid; }
  double getAnimationInterval() const { return _animationInterval; }
  void setAnimationInterval(double interval);
  // Every frame's dt is this value (> 0) instead of the measured time; 0 returns to the clock.
  void setFixedDeltaTime(float dt) { _fixedDeltaTime = dt; }
  float getDeltaTime() const { return _deltaTime; }
  void setNextDeltaTimeZero(bool nextDeltaTimeZero) { _nextDeltaTimeZero = nextDeltaTimeZero; }
  unsigned int getTotalFrames() const { return _totalFrames; }

  bool isDisplayStats() const { return _displayStats; }
  void setDisplayStats(bool displayStats) { _displayStats = displayStats; }

  // ---- the view
  GLView* getOpenGLView() { return _openGLView; }
  // Retains the view, takes its design size as the window size and turns event dispatch on.
  void setOpenGLView(GLView* openGLView);
  // The part of the design area the view shows (zero without a view).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // View point (origin top-left) to GL point (origin bottom-left), and back.
  Vec2 convertToGL(const Vec2& point) const;
  Vec2 convertToUI(const Vec2& point) const;

  // ---- sizes (design points)
  const Size& getWinSize() const { return _winSizeInPoints; }
  Size getWinSizeInPixels() const { return _winSizeInPoints * _contentScaleFactor; }
  float getContentScaleFactor() const { return _contentScaleFactor; }
  void setContentScaleFactor(float scaleFactor) { _contentScaleFactor = scaleFactor; }

  // Releases cached resources that nothing else holds.
  void purgeCachedData();

  // ---- subsystems
  Scheduler* getScheduler() const { return _scheduler; }
  void setScheduler(Scheduler* scheduler);
  ActionManager* getActionManager() const { return _actionManager; }
  void setActionManager(ActionManager* actionManager);
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
  // Null until a GL context is attached.
  Renderer* getRenderer() const { return _renderer; }
  // Null until a GL context is attached.
  TextureCache* getTextureCache() const { return _textureCache; }

  // ---- rendering
  // Attaches the current GL context, sized `winSizeInPoints` design points: creates the renderer and the
  // texture cache and sets the default GL state, the 2D projection and the viewport. Frames render from now on.
  void attachGLContext(const Size& winSizeInPoints);
  // Drops every GL resource (renderer, textures, programs) while the context still exists.
  void detachGLContext();
  // Orthographic projection over the win size (depth -1024..1024), identity modelview.
  void setProjection();
  void setViewport();
  void setClearColor(const Color4F& clearColor);

  // The matrix stacks; commands read the projection when they execute.
  void pushMatrix(MATRIX_STACK_TYPE type);
  void popMatrix(MATRIX_STACK_TYPE type);
  void loadIdentityMatrix(MATRIX_STACK_TYPE type);
  void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
  void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
  const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;

 private:
  friend class GLView;

  Director();
  ~Director() override;

  void drawScene();
  void calculateDeltaTime();
  void setNextScene();
  void purgeDirector();
  // Exits and releases every scene: the running one first, then the rest of the stack.
  void reset();
  // The view's design size changed.
  void setWinSizeFromView(const Size& designSize);

  Scheduler* _scheduler = nullptr;
  ActionManager* _actionManager = nullptr;
  EventDispatcher* _eventDispatcher = nullptr;
  Renderer* _renderer = nullptr;
  GLView* _openGLView = nullptr;
  TextureCache* _textureCache = nullptr;
  std::vector<Mat4> _matrixStacks[3] = {{Mat4::IDENTITY}, {Mat4::IDENTITY}, {Mat4::IDENTITY}};

  Scene* _runningScene = nullptr;
  Scene* _nextScene = nullptr;
  Vector<Scene*> _scenesStack;
  bool _sendCleanupToScene = false;
  bool _purgeDirectorInNextLoop = false;

  bool _invalid = true;
  double _animationInterval = 1.0 / 60;
  float _deltaTime = 0.0f;
  float _fixedDeltaTime = 0.0f;
  bool _nextDeltaTimeZero = false;
  std::chrono::steady_clock::time_point _lastUpdate;
  unsigned int _totalFrames = 0;
  bool _displayStats = false;

  Size _winSizeInPoints;
  float _contentScaleFactor = 1.0f;
};

}  // namespace cocos2d

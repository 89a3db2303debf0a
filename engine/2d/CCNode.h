#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/CCRef.h"
#include "base/CCVector.h"
#include "base/ccTypes.h"
#include "math/CCGeometry.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

class Action;
class ActionManager;
class Component;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scheduler;
class Touch;

// A scene-graph node: a position, transform, colour and children, with actions and scheduled callbacks.
//
// Children are retained by their parent. A node's transform maps its own space to its parent's:
// T(position) * R(rotation) * S(scale) * K(skew) * T(-anchorPointInPoints).
class Node : public Ref {
 public:
  static const int INVALID_TAG = -1;

  // Flags passed down by visit().
  enum { FLAGS_TRANSFORM_DIRTY = (1 << 0), FLAGS_CONTENT_SIZE_DIRTY = (1 << 1), FLAGS_DIRTY_MASK = 3 };

  static Node* create();
  virtual bool init() { return true; }

  // ---- z order
  virtual void setLocalZOrder(int localZOrder);
  virtual int getLocalZOrder() const { return _localZOrder; }
  virtual void setGlobalZOrder(float globalZOrder);
  virtual float getGlobalZOrder() const { return _globalZOrder; }
  // Sets the z without re-sorting the parent (used while inserting).
  void _setLocalZOrder(int z);
  // Takes a new order-of-arrival number: among equal z, the latest comes last.
  void updateOrderOfArrival();

  // ---- geometry
  virtual void setScaleX(float scaleX);
  virtual float getScaleX() const { return _scaleX; }
  virtual void setScaleY(float scaleY);
  virtual float getScaleY() const { return _scaleY; }
  virtual void setScaleZ(float scaleZ);
  virtual float getScaleZ() const { return _scaleZ; }
  virtual void setScale(float scale);
  // scaleX (when X and Y differ, the engine's debug build asserts; release builds answer X).
  virtual float getScale() const { return _scaleX; }
  virtual void setScale(float scaleX, float scaleY);

  virtual void setPosition(const Vec2& position);
  virtual void setPosition(float x, float y);
  virtual const Vec2& getPosition() const { return _position; }
  virtual void getPosition(float* x, float* y) const;
  virtual void setPositionX(float x);
  virtual float getPositionX() const { return _position.x; }
  virtual void setPositionY(float y);
  virtual float getPositionY() const { return _position.y; }
  virtual void setPosition3D(const Vec3& position);
  virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
  virtual void setPositionZ(float positionZ);
  virtual float getPositionZ() const { return _positionZ; }

  virtual void setSkewX(float skewX);
  virtual float getSkewX() const { return _skewX; }
  virtual void setSkewY(float skewY);
  virtual float getSkewY() const { return _skewY; }

  // Normalised anchor: (0, 0) bottom-left, (1, 1) top-right of the content size.
  virtual void setAnchorPoint(const Vec2& anchorPoint);
  virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
  virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }

  virtual void setContentSize(const Size& contentSize);
  virtual const Size& getContentSize() const { return _contentSize; }

  virtual void setVisible(bool visible);
  virtual bool isVisible() const { return _visible; }

  // Degrees, clockwise. setRotation sets both rotation skews.
  virtual void setRotation(float rotation);
  // The X rotation skew (both are equal unless set apart).
  virtual float getRotation() const { return _rotationZ_X; }
  virtual void setRotationSkewX(float rotationX);
  virtual float getRotationSkewX() const { return _rotationZ_X; }
  virtual void setRotationSkewY(float rotationY);
  virtual float getRotationSkewY() const { return _rotationZ_Y; }

  // When set, the position names the bottom-left corner instead of the anchor point.
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  // ---- children
  // Refused (with a log line) for a null child, a child that has a parent, and this node or an ancestor.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);

  virtual Node* getChildByTag(int tag) const;
  // First direct child with exactly this name; null for none (or for an empty name).
  virtual Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return static_cast<T>(getChildByName(name));
  }
  // Calls the callback for each match until it returns true (and then returns true). Each '/'-separated part
  // is a regular expression over a whole child name; "//" in front searches at every depth, "/.." at the end
  // goes one level deeper first. A malformed pattern matches nothing.
  virtual bool enumerateChildren(const std::string& name, std::function<bool(Node* node)> callback) const;

  // In arrival order until the next sort (visit).
  virtual Vector<Node*>& getChildren() { return _children; }
  virtual const Vector<Node*>& getChildren() const { return _children; }
  virtual std::ptrdiff_t getChildrenCount() const { return _children.size(); }

  virtual void setParent(Node* parent);
  virtual Node* getParent() { return _parent; }
  virtual const Node* getParent() const { return _parent; }

  virtual void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  // The node may be deleted inside when nothing else holds it.
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  virtual void reorderChild(Node* child, int localZOrder);
  // Sorts by (z, order of arrival) when the order is stale.
  virtual void sortAllChildren();

  // ---- identity
  virtual int getTag() const { return _tag; }
  virtual void setTag(int tag) { _tag = tag; }
  virtual const std::string& getName() const { return _name; }
  virtual void setName(const std::string& name);
  // Retained.
  virtual Ref* getUserObject() { return _userObject; }
  virtual const Ref* getUserObject() const { return _userObject; }
  virtual void setUserObject(Ref* userObject);

  // ---- components (retained; at most one per name)
  // Null when no component of that name is attached.
  Component* getComponent(const std::string& name) const;
  // Refused (false) for null, an unnamed component, one attached elsewhere, or a name already in use.
  bool addComponent(Component* component);
  bool removeComponent(const std::string& name);
  bool removeComponent(Component* component);
  void removeAllComponents();

  // ---- life cycle
  virtual bool isRunning() const { return _running; }
  // Children first, then this node resumes and runs.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  // This node pauses and stops running, then the children.
  virtual void onExit();
  virtual void onExitTransitionDidStart();
  // Stops actions and unschedules callbacks here and below. Event listeners stay.
  virtual void cleanup();

  // ---- drawing
  virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
  virtual void draw();
  // Skips invisible subtrees; children with z < 0, then this node, then the others.
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
  virtual void visit();

  virtual Rect getBoundingBox() const;
  // The program state this node draws with (retained); null for nodes that draw nothing themselves.
  GLProgramState* getGLProgramState() const { return _glProgramState; }
  virtual void setGLProgramState(GLProgramState* glProgramState);
  GLProgram* getGLProgram() const;
  // Uses the program's shared state (GLProgramState::getOrCreateWithGLProgram).
  virtual void setGLProgram(GLProgram* glprogram);

  // ---- actions
  virtual void setActionManager(ActionManager* actionManager);
  virtual ActionManager* getActionManager() { return _actionManager; }
  // Starts the action at once (paused while the node is not running). Returns it.
  virtual Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag);
  long getNumberOfRunningActions() const;

  // ---- scheduling (everything scheduled while the node is not running starts paused)
  virtual void setScheduler(Scheduler* scheduler);
  virtual Scheduler* getScheduler() { return _scheduler; }
  bool isScheduled(SEL_SCHEDULE selector) const;
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector);
  void schedule(SEL_SCHEDULE selector, float interval);
  void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                const std::string& key);
  void unschedule(SEL_SCHEDULE selector);
  void unschedule(const std::string& key);
  virtual void unscheduleAllCallbacks();
  // Not recursive: the node's own callbacks, actions and event listeners.
  virtual void resume();
  virtual void pause();
  virtual void update(float delta);

  // ---- transforms
  virtual const Mat4& getNodeToParentTransform() const;
  // Up to, not including, the ancestor (the whole chain for null).
  virtual Mat4 getNodeToParentTransform(Node* ancestor) const;
  virtual const Mat4& getParentToNodeTransform() const;
  virtual Mat4 getNodeToWorldTransform() const;
  virtual Mat4 getWorldToNodeTransform() const;

  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // Touch location (GL coordinates) in node space.
  Vec2 convertTouchToNodeSpace(Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

  // ---- events
  virtual void setEventDispatcher(EventDispatcher* dispatcher);
  virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

  // ---- colour and opacity
  virtual GLubyte getOpacity() const { return _realOpacity; }
  virtual GLubyte getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setOpacity(GLubyte opacity);
  virtual void updateDisplayedOpacity(GLubyte parentOpacity);
  virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
  virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

  virtual const Color3B& getColor() const { return _realColor; }
  virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void setColor(const Color3B& color);
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
  virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

  virtual void setOpacityModifyRGB(bool /*value*/) {}
  virtual bool isOpacityModifyRGB() const { return false; }

 protected:
  Node();
  ~Node() override;

  // Recomputes the displayed values from the parent, then pushes them down.
  virtual void updateCascadeOpacity();
  virtual void disableCascadeOpacity();
  virtual void updateCascadeColor();
  virtual void disableCascadeColor();
  // Hook for subclasses whose drawing data follows the displayed colour.
  virtual void updateColor() {}

  uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
  void markTransformDirty() { _transformUpdated = _transformDirty = _inverseDirty = true; }
  // Caches the sines and cosines of the rotation skews for the transform.
  void updateRotationTerms();

  // What every frame's visit reads and writes comes first, packed into as few cache lines as it takes;
  // the rest of the node follows.
  float _rotationZ_X = 0.0f;
  float _rotationZ_Y = 0.0f;
  float _rotationCosX = 1.0f;
  float _rotationSinX = 0.0f;
  float _rotationCosY = 1.0f;
  float _rotationSinY = 0.0f;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _scaleZ = 1.0f;
  Vec2 _position;
  float _positionZ = 0.0f;
  float _skewX = 0.0f;
  float _skewY = 0.0f;
  Vec2 _anchorPointInPoints;
  bool _contentSizeDirty = true;
  mutable bool _transformDirty = true;
  mutable bool _inverseDirty = true;
  bool _transformUpdated = true;
  bool _visible = true;
  bool _ignoreAnchorPointForPosition = false;
  bool _reorderChildDirty = false;

  mutable Mat4 _transform;
  // The world transform computed by the last visit.
  Mat4 _modelViewTransform;

  int _localZOrder = 0;
  float _globalZOrder = 0.0f;
  GLProgramState* _glProgramState = nullptr;
  Vector<Node*> _children;
  Node* _parent = nullptr;

  Vec2 _anchorPoint;
  Size _contentSize;
  mutable Mat4 _inverse;

  std::uint32_t _orderOfArrival = 0;
  // z in the high 32 bits, arrival in the low: the children's sort key.
  std::int64_t _localZOrderAndArrival = 0;

  Director* _director;

  int _tag = INVALID_TAG;
  std::string _name;
  std::size_t _hashOfName = 0;
  Ref* _userObject = nullptr;
  Vector<Component*> _components;

  Scheduler* _scheduler;
  ActionManager* _actionManager;
  EventDispatcher* _eventDispatcher;

  bool _running = false;
  bool _isTransitionFinished = false;

  GLubyte _displayedOpacity = 255;
  GLubyte _realOpacity = 255;
  Color3B _displayedColor = Color3B::WHITE;
  Color3B _realColor = Color3B::WHITE;
  bool _cascadeColorEnabled = false;
  bool _cascadeOpacityEnabled = false;

 private:
  void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool doCleanup);
  // This node or one of its ancestors.
  bool isSelfOrAncestor(const Node* node) const;
};

}  // namespace cocos2d

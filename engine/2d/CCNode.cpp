/*
 * Implements the scene-graph node: a tree of children kept in z-order, each with a local transform
 * rebuilt lazily from position, rotation, scale, skew and anchor, and with a displayed colour and
 * opacity that can cascade from its parent. Each node retains the director's scheduler, action
 * manager and event dispatcher from construction on, and forwards scheduling, actions and
 * pause/resume to them with itself as target. Adding a child to a running parent calls onEnter,
 * plus onEnterTransitionDidFinish once the parent's transition has finished; detaching a child
 * calls the exit callbacks before clearing its parent pointer. visit() composes each node's
 * transform with its parent's and draws negative-z children before the node and the rest after it.
 * Children can be found by tag, by name, or by '/'-separated regex paths.
 */
#include "2d/CCNode.h"

#include <algorithm>
#include <cmath>

// GCC 12 reports false "maybe uninitialized" warnings inside <regex>'s own std::function members.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "2d/CCAction.h"
#include "2d/CCActionManager.h"
#include "2d/CCComponent.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCScheduler.h"
#include "base/CCTouch.h"
#include "base/ccMacros.h"
#include "math/MathUtil.h"
#include "renderer/CCGLProgramState.h"

namespace cocos2d {

namespace {

// Order of arrival shared by every node, as in the engine.
std::uint32_t s_globalOrderOfArrival = 0;

// One '/'-separated part of a search name: a regular expression over a whole child name. Parts without regex
// syntax are compared as plain strings, which gives the same answer without building a regex.
class NamePattern {
 public:
  explicit NamePattern(const std::string& pattern) : _text(pattern) {
    // Any regex metacharacter turns the part into a regex: "enemy" stays a literal compare, while
    // "enemy.*" is compiled.
    _literal = pattern.find_first_of("\\^$.|?*+()[]{}") == std::string::npos;
    if (!_literal) {
      try {
        _regex.assign(pattern);
      } catch (const std::regex_error&) {
        // A malformed pattern is kept but flagged. enumerateChildren checks valid() and returns
        // false before any matching, so the empty _regex is never consulted.
        _valid = false;
      }
    }
  }
  bool valid() const { return _valid; }
  bool matches(const std::string& name) const {
    // regex_match must cover the whole name, so the part "ab" does not match the child "abc".
    return _literal ? name == _text : std::regex_match(name, _regex);
  }

 private:
  std::string _text;
  std::regex _regex;
  bool _literal = true;
  bool _valid = true;
};

using NamePath = std::vector<NamePattern>;

// level must be below path.size(); enumerateChildren always builds at least one part. On the last
// part the callback decides; on earlier parts the matching child's own children are tried against
// the next part. A true result from either returns at once through every outer loop, so a callback
// returning true ends the whole search.
bool enumerateLevel(const Node* node, const NamePath& path, std::size_t level,
                    const std::function<bool(Node*)>& callback) {
  const NamePattern& part = path[level];
  bool lastLevel = level + 1 == path.size();
  for (Node* child : node->getChildren()) {
    if (!part.matches(child->getName())) continue;
    if (lastLevel ? callback(child) : enumerateLevel(child, path, level + 1, callback)) return true;
  }
  return false;
}

// The node's own children are searched first, then each child's subtree in turn.
bool enumerateRecursive(const Node* node, const NamePath& path, const std::function<bool(Node*)>& callback) {
  if (enumerateLevel(node, path, 0, callback)) return true;
  // Depth-first: each child's whole subtree is searched, with every descendant as an anchor,
  // before the next sibling is tried.
  for (const Node* child : node->getChildren())
    if (enumerateRecursive(child, path, callback)) return true;
  return false;
}

}  // namespace

// The director's services are cached and retained here, and released in the destructor, so they
// stay alive for as long as the node does.
Node::Node()
    : _director(Director::getInstance()),
      _scheduler(_director->getScheduler()),
      _actionManager(_director->getActionManager()),
      _eventDispatcher(_director->getEventDispatcher()) {
  _scheduler->retain();
  _actionManager->retain();
  _eventDispatcher->retain();
}

Node::~Node() {
  CC_SAFE_RELEASE_NULL(_userObject);
  removeAllComponents();
  CC_SAFE_RELEASE_NULL(_glProgramState);
  // After this node is freed, no child still points at it as its parent.
  for (Node* child : _children) child->_parent = nullptr;
  // Actions, callbacks and listeners for this node are removed while each service is still
  // retained, before releasing it, since that release may drop the last reference.
  stopAllActions();
  unscheduleAllCallbacks();
  CC_SAFE_RELEASE_NULL(_actionManager);
  CC_SAFE_RELEASE_NULL(_scheduler);
  _eventDispatcher->removeEventListenersForTarget(this);
  CC_SAFE_RELEASE_NULL(_eventDispatcher);
  CCASSERT(!_running,
           "Node still marked as running on node destruction! Was base class onExit() called in "
           "derived class onExit() implementations?");
}

// Two-phase construction: if allocation or init fails, the partial node is deleted and null is
// returned. On success the node is handed to autorelease() before being returned.
Node* Node::create() {
  auto* node = new (std::nothrow) Node();
  if (node && node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

// ---- z order

void Node::_setLocalZOrder(int z) {
  _localZOrder = z;
  // z goes in the high 32 bits and the arrival counter in the low 32, so one 64-bit compare sorts
  // by z, then by arrival. z=1 with arrival 5 sorts after every z=0 key and after z=1 with arrival
  // 4. Negative z stays negative after the shift, so z=-1 sorts before z=0.
  _localZOrderAndArrival = (static_cast<std::int64_t>(z) << 32) | _orderOfArrival;
}

void Node::updateOrderOfArrival() {
  // Post-increment hands out a new, larger number on each call, so a node added or reordered later
  // sorts after earlier siblings of equal z.
  _orderOfArrival = s_globalOrderOfArrival++;
  _localZOrderAndArrival = (static_cast<std::int64_t>(_localZOrder) << 32) | _orderOfArrival;
}

void Node::setLocalZOrder(int localZOrder) {
  if (_localZOrder == localZOrder) return;
  _setLocalZOrder(localZOrder);
  // The parent's reorderChild stores the same z again but stamps a fresh arrival number, so the
  // node moves behind siblings of equal z; the parent re-sorts at its next visit.
  if (_parent) _parent->reorderChild(this, localZOrder);
  _eventDispatcher->setDirtyForNode(this);
}

void Node::setGlobalZOrder(float globalZOrder) {
  if (_globalZOrder == globalZOrder) return;
  _globalZOrder = globalZOrder;
  _eventDispatcher->setDirtyForNode(this);
}

void Node::reorderChild(Node* child, int localZOrder) {
  CCASSERT(child != nullptr, "Child must be non-nil");
  if (child == nullptr) return;
  // Only marks the list dirty. Sorting waits for sortAllChildren at the next visit, so several
  // reorders in one frame cost one sort.
  _reorderChildDirty = true;
  child->updateOrderOfArrival();
  child->_setLocalZOrder(localZOrder);
}

void Node::sortAllChildren() {
  if (!_reorderChildDirty) return;
  // Arrival numbers differ between children, so no two keys tie, and the unstable std::sort still
  // yields a single order.
  std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
    return a->_localZOrderAndArrival < b->_localZOrderAndArrival;
  });
  _reorderChildDirty = false;
}

// ---- geometry

void Node::setScaleX(float scaleX) {
  // This setter and the ones below return early on an unchanged value, so the cached transform is
  // not invalidated for nothing.
  if (_scaleX == scaleX) return;
  _scaleX = scaleX;
  markTransformDirty();
}

void Node::setScaleY(float scaleY) {
  if (_scaleY == scaleY) return;
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
  if (_scaleZ == scaleZ) return;
  _scaleZ = scaleZ;
  markTransformDirty();
}

void Node::setScale(float scale) {
  if (_scaleX == scale && _scaleY == scale && _scaleZ == scale) return;
  _scaleX = _scaleY = _scaleZ = scale;
  markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
  if (_scaleX == scaleX && _scaleY == scaleY) return;
  _scaleX = scaleX;
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setPosition(const Vec2& position) {
  setPosition(position.x, position.y);
}

void Node::setPosition(float x, float y) {
  if (_position.x == x && _position.y == y) return;
  _position.set(x, y);
  markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
  *x = _position.x;
  *y = _position.y;
}

void Node::setPositionX(float x) {
  setPosition(x, _position.y);
}

void Node::setPositionY(float y) {
  setPosition(_position.x, y);
}

void Node::setPosition3D(const Vec3& position) {
  // Z is set separately because setPosition(x, y) returns early when only Z differs.
  setPositionZ(position.z);
  setPosition(position.x, position.y);
}

void Node::setPositionZ(float positionZ) {
  if (_positionZ == positionZ) return;
  _positionZ = positionZ;
  markTransformDirty();
}

void Node::setSkewX(float skewX) {
  if (_skewX == skewX) return;
  _skewX = skewX;
  markTransformDirty();
}

void Node::setSkewY(float skewY) {
  if (_skewY == skewY) return;
  _skewY = skewY;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& point) {
  if (point == _anchorPoint) return;
  _anchorPoint = point;
  // The anchor is kept both normalised and in points: (0.5, 0.5) on a 100x40 node gives (50, 20).
  // Both this setter and setContentSize recompute the point value, so the two never disagree.
  _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  if (size.width == _contentSize.width && size.height == _contentSize.height) return;
  _contentSize = size;
  _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
  markTransformDirty();
  // At the next processParentFlags this raises FLAGS_CONTENT_SIZE_DIRTY, which is then passed to
  // the whole subtree.
  _contentSizeDirty = true;
}

void Node::setVisible(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  // visit skips a hidden node before processParentFlags, so its model-view matrix can be stale.
  // Marking the transform dirty when the node is shown makes the next visit treat it as changed.
  if (_visible) markTransformDirty();
}

void Node::setRotation(float rotation) {
  if (_rotationZ_X == rotation && _rotationZ_Y == rotation) return;
  // A plain rotation is the case where the X and Y rotation skews are equal.
  _rotationZ_X = _rotationZ_Y = rotation;
  updateRotationTerms();
}

void Node::setRotationSkewX(float rotationX) {
  if (_rotationZ_X == rotationX) return;
  _rotationZ_X = rotationX;
  updateRotationTerms();
}

void Node::setRotationSkewY(float rotationY) {
  if (_rotationZ_Y == rotationY) return;
  _rotationZ_Y = rotationY;
  updateRotationTerms();
}

void Node::updateRotationTerms() {
  // Clockwise degrees.
  float radiansX = -CC_DEGREES_TO_RADIANS(_rotationZ_X);
  // Negated because positive degrees turn clockwise: 90 gives cos 0 and sin -1.
  _rotationCosX = std::cos(radiansX);
  _rotationSinX = std::sin(radiansX);
  // Equal angles, the common case, reuse the X cosine and sine instead of computing them again.
  if (_rotationZ_Y == _rotationZ_X) {
    _rotationCosY = _rotationCosX;
    _rotationSinY = _rotationSinX;
  } else {
    float radiansY = -CC_DEGREES_TO_RADIANS(_rotationZ_Y);
    _rotationCosY = std::cos(radiansY);
    _rotationSinY = std::sin(radiansY);
  }
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignore == _ignoreAnchorPointForPosition) return;
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

// ---- children

bool Node::isSelfOrAncestor(const Node* node) const {
  // Includes this node itself. addChildHelper uses it to refuse any child that would create a
  // cycle.
  for (const Node* n = this; n != nullptr; n = n->_parent)
    if (n == node) return true;
  return false;
}

void Node::addChild(Node* child) {
  if (child == nullptr) {
    CCLOG("addChild: refused a null child");
    return;
  }
  // Keeps the child's current z and name. Because the name overload is used, the child's tag is
  // left unchanged.
  addChild(child, child->_localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder) {
  if (child == nullptr) {
    CCLOG("addChild: refused a null child");
    return;
  }
  addChild(child, localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Uses an empty name with setTag = true, so only the tag is assigned and the child's name is
  // kept. The name overload below assigns the name and leaves the tag untouched.
  addChildHelper(child, localZOrder, tag, "", true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
  if (child == nullptr) {
    CCLOG("addChild: refused a null child");
    return;
  }
  // A node has one parent at a time and must be removed from it first.
  if (child->_parent != nullptr) {
    CCLOG("addChild: refused a child that already has a parent");
    return;
  }
  if (isSelfOrAncestor(child)) {
    CCLOG("addChild: refused to make a node a child of itself or of its own descendant");
    return;
  }

  // insertChild stores z with the child's old arrival number. updateOrderOfArrival below replaces
  // it, so a newly added child sorts after existing siblings of the same z.
  insertChild(child, localZOrder);
  if (setTag)
    child->setTag(tag);
  else
    child->setName(name);
  // setParent also marks the child's transform dirty, so its matrix is recomputed relative to this
  // node.
  child->setParent(this);
  child->updateOrderOfArrival();

  // Only a running parent calls onEnter here. A child added to a tree that is not running gets
  // onEnter from its ancestors when that tree's root enters.
  if (_running) {
    child->onEnter();
    // A node added inside onEnter gets onEnterTransitionDidFinish from its parent later, not twice.
    if (_isTransitionFinished) child->onEnterTransitionDidFinish();
  }
  // Recomputes this node's displayed values from its own parent and pushes them down to every
  // child, the new one included.
  if (_cascadeColorEnabled) updateCascadeColor();
  if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

void Node::insertChild(Node* child, int z) {
  // Makes this node's next processParentFlags raise FLAGS_TRANSFORM_DIRTY for its whole subtree.
  _transformUpdated = true;
  _reorderChildDirty = true;
  _children.pushBack(child);
  child->_setLocalZOrder(z);
}

Node* Node::getChildByTag(int tag) const {
  // INVALID_TAG means "no tag", so it never matches, even when children carry it.
  if (tag == INVALID_TAG) return nullptr;
  for (Node* child : _children)
    if (child->_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  // The cached hash is a cheap first filter; the string compare settles any collision.
  std::size_t hash = std::hash<std::string>{}(name);
  for (Node* child : _children)
    if (child->_hashOfName == hash && child->_name == name) return child;
  return nullptr;
}

bool Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
  // An empty name or an empty callback finds nothing and returns false.
  if (name.empty() || !callback) return false;

  std::size_t length = name.length();
  std::size_t start = 0;
  std::size_t count = length;
  bool searchRecursively = false;
  // A leading "//" searches every subtree: "//enemy" matches an "enemy" child at any depth. The
  // length check requires at least one character after the slashes.
  if (length > 2 && name[0] == '/' && name[1] == '/') {
    searchRecursively = true;
    start = 2;
    count -= 2;
  }
  bool searchFromParent = false;
  // A trailing "/.." is cut off: "a/.." gives count 1 and pattern "a", and "//a/.." gives start 2,
  // count 1 and the same pattern.
  if (length > 3 && name.compare(length - 3, 3, "/..") == 0) {
    searchFromParent = true;
    count -= 3;
  }
  std::string pattern = name.substr(start, count);
  // "/.." goes one level down first (it does not climb to the parent).
  if (searchFromParent) pattern.insert(0, "[[:alnum:]]+/");

  // Each '/' starts a new part, so "[[:alnum:]]+/a" gives two parts: any alphanumeric name, then
  // "a". An empty part, as in "a//b", is literal and matches only empty names. A part that fails
  // to compile makes the call return false before any callback runs.
  NamePath path;
  for (std::size_t from = 0;;) {
    std::size_t slash = pattern.find('/', from);
    path.emplace_back(pattern.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (!path.back().valid()) return false;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return searchRecursively ? enumerateRecursive(this, path, callback)
                           : enumerateLevel(this, path, 0, callback);
}

void Node::setParent(Node* parent) {
  _parent = parent;
  markTransformDirty();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // Does nothing for a node that has no parent.
  if (_parent != nullptr) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  // A null child, or a child of another parent, is ignored without a log message.
  if (child == nullptr || _children.empty() || !_children.contains(child)) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool doCleanup) {
  // The exit callbacks run while the child is still in the list and still has its parent.
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // cleanup stops actions and unschedules callbacks for the child's whole subtree. Without it,
  // they stay registered but paused by onExit, and run again if the child is re-added to a running
  // tree.
  if (doCleanup) child->cleanup();
  child->setParent(nullptr);
  // Looked up again: the callbacks above may have changed the children.
  _children.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (child == nullptr)
    CCLOG("removeChildByTag(tag = %d): child not found!", tag);
  else
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  Node* child = getChildByName(name);
  if (child == nullptr)
    CCLOG("removeChildByName(name = %s): child not found!", name.c_str());
  else
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Indexed, with the size re-read on each pass, because callbacks may add children. The list is
  // cleared only after every child has been notified.
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) {
    Node* child = _children.at(i);
    if (_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
  }
  _children.clear();
}

// ---- identity

void Node::setName(const std::string& name) {
  _name = name;
  // The hash is cached so getChildByName can skip most children without comparing strings.
  _hashOfName = std::hash<std::string>{}(name);
}

void Node::setUserObject(Ref* userObject) {
  // Retaining before releasing means that passing the current object again does not free it in
  // between.
  CC_SAFE_RETAIN(userObject);
  CC_SAFE_RELEASE(_userObject);
  _userObject = userObject;
}

// ---- components

Component* Node::getComponent(const std::string& name) const {
  for (Component* component : _components)
    if (component->getName() == name) return component;
  return nullptr;
}

bool Node::addComponent(Component* component) {
  // Names must be unique within one node, because getComponent and removeComponent(name) find
  // components by name.
  if (!component || component->getName().empty() || component->getOwner() ||
      getComponent(component->getName())) {
    CCLOG("Node::addComponent: refused (null, unnamed, attached elsewhere or name in use)");
    return false;
  }
  _components.pushBack(component);
  // The owner is set before onAdd, so the component can reach its node there. Removal calls
  // onRemove before clearing the owner.
  component->setOwner(this);
  component->onAdd();
  return true;
}

bool Node::removeComponent(const std::string& name) { return removeComponent(getComponent(name)); }

bool Node::removeComponent(Component* component) {
  if (!component || !_components.contains(component)) return false;
  component->onRemove();
  component->setOwner(nullptr);
  _components.eraseObject(component);
  return true;
}

// Removes from the back, one at a time, so each component still gets onRemove and loses its owner.
void Node::removeAllComponents() {
  while (!_components.empty()) removeComponent(_components.back());
}

// ---- life cycle (children by index: a callback may add children)

void Node::onEnter() {
  // Children enter before this node is marked running.
  _isTransitionFinished = false;
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) _children.at(i)->onEnter();
  // resume() unpauses the scheduled callbacks, actions and listeners that were added paused while
  // !_running held.
  resume();
  _running = true;
}

void Node::onEnterTransitionDidFinish() {
  _isTransitionFinished = true;
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) _children.at(i)->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) _children.at(i)->onExitTransitionDidStart();
}

void Node::onExit() {
  // Pausing leaves callbacks and actions registered, so the next onEnter resumes them unless
  // cleanup has removed them.
  pause();
  _running = false;
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) _children.at(i)->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (std::ptrdiff_t i = 0; i < _children.size(); ++i) _children.at(i)->cleanup();
}

// ---- drawing

void Node::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

void Node::draw() {
  // Draws with the model-view matrix cached by the last visit.
  draw(_director->getRenderer(), _modelViewTransform, 0);
}

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
  uint32_t flags = parentFlags;
  // Dirty flags build up down the tree. A parent's dirty bit reaches every descendant, so moving a
  // parent makes each child recompute its model-view matrix even if its own transform is
  // unchanged.
  flags |= _transformUpdated ? FLAGS_TRANSFORM_DIRTY : 0;
  flags |= _contentSizeDirty ? FLAGS_CONTENT_SIZE_DIRTY : 0;
  if (flags & FLAGS_DIRTY_MASK) Mat4::multiply(parentTransform, getNodeToParentTransform(), &_modelViewTransform);
  _transformUpdated = false;
  _contentSizeDirty = false;
  return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // A hidden node skips its whole subtree and keeps its dirty flags until it is shown.
  if (!_visible) return;
  uint32_t flags = processParentFlags(parentTransform, parentFlags);
  sortAllChildren();
  std::ptrdiff_t i = 0;
  // After sorting, the negative-z children form a prefix and are drawn behind this node. With z
  // values -1, 0 and 2, the order is the -1 child, this node, then the 0 and 2 children.
  for (; i < _children.size() && _children.at(i)->_localZOrder < 0; ++i)
    _children.at(i)->visit(renderer, _modelViewTransform, flags);
  draw(renderer, _modelViewTransform, flags);
  for (; i < _children.size(); ++i) _children.at(i)->visit(renderer, _modelViewTransform, flags);
}

void Node::visit() {
  // Treats this node as a root: an identity parent and a forced transform-dirty flag make its
  // matrix rebuild on every call.
  visit(_director->getRenderer(), Mat4::IDENTITY, FLAGS_TRANSFORM_DIRTY);
}

void Node::setGLProgramState(GLProgramState* glProgramState) {
  if (glProgramState == _glProgramState) return;
  CC_SAFE_RETAIN(glProgramState);
  CC_SAFE_RELEASE(_glProgramState);
  _glProgramState = glProgramState;
}

GLProgram* Node::getGLProgram() const { return _glProgramState ? _glProgramState->getGLProgram() : nullptr; }

void Node::setGLProgram(GLProgram* glprogram) {
  // A null or unchanged program is ignored. Otherwise the state comes from
  // GLProgramState::getOrCreateWithGLProgram.
  if (glprogram && glprogram != getGLProgram()) setGLProgramState(GLProgramState::getOrCreateWithGLProgram(glprogram));
}

Rect Node::getBoundingBox() const {
  const Mat4& transform = getNodeToParentTransform();
  // All four corners are transformed because rotation or skew can make any of them an extreme. The
  // result is axis-aligned in the parent's space: a 10x10 node rotated 45 degrees gives a box
  // about 14.1 wide.
  Vec3 corners[4] = {Vec3(0, 0, 0), Vec3(_contentSize.width, 0, 0), Vec3(0, _contentSize.height, 0),
                     Vec3(_contentSize.width, _contentSize.height, 0)};
  for (Vec3& corner : corners) transform.transformPoint(&corner);
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec3& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// ---- actions

void Node::setActionManager(ActionManager* actionManager) {
  if (actionManager == _actionManager) return;
  // Actions in the old manager are stopped first, since after the switch stopAllActions would
  // reach only the new manager.
  stopAllActions();
  CC_SAFE_RETAIN(actionManager);
  CC_SAFE_RELEASE(_actionManager);
  _actionManager = actionManager;
}

Action* Node::runAction(Action* action) {
  CCASSERT(action != nullptr, "Argument must be non-nil");
  // On a node that is not running the action is added paused, and onEnter's resume() starts it.
  _actionManager->addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() {
  _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
  return _actionManager->getActionByTag(tag, this);
}

long Node::getNumberOfRunningActions() const {
  return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling

void Node::setScheduler(Scheduler* scheduler) {
  if (scheduler == _scheduler) return;
  // Callbacks are removed from the old scheduler first, since afterwards unscheduleAllCallbacks
  // would reach only the new one.
  unscheduleAllCallbacks();
  CC_SAFE_RETAIN(scheduler);
  CC_SAFE_RELEASE(_scheduler);
  _scheduler = scheduler;
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
  return _scheduler->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const {
  return _scheduler->isScheduled(key, this);
}

void Node::scheduleUpdate() {
  scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
  _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate() {
  _scheduler->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector) {
  // An interval of 0 repeated forever with no delay.
  schedule(selector, 0.0f, CC_REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
  schedule(selector, interval, CC_REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
  _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
  schedule(selector, 0.0f, 0, delay);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  _scheduler->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  _scheduler->schedule(callback, this, 0.0f, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  _scheduler->schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
  _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::unschedule(SEL_SCHEDULE selector) {
  // A null selector is ignored rather than passed to the scheduler.
  if (selector != nullptr) _scheduler->unschedule(selector, this);
}

void Node::unschedule(const std::string& key) {
  _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
  _scheduler->unscheduleAllForTarget(this);
}

void Node::resume() {
  _scheduler->resumeTarget(this);
  _actionManager->resumeTarget(this);
  _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pause() {
  _scheduler->pauseTarget(this);
  _actionManager->pauseTarget(this);
  _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
  if (dispatcher == _eventDispatcher) return;
  // Listeners are removed from the old dispatcher, not moved; they have to be added again through
  // the new one.
  _eventDispatcher->removeEventListenersForTarget(this);
  CC_SAFE_RETAIN(dispatcher);
  CC_SAFE_RELEASE(_eventDispatcher);
  _eventDispatcher = dispatcher;
}

void Node::update(float /*delta*/) {}

// ---- transforms

const Mat4& Node::getNodeToParentTransform() const {
  // The cached matrix is returned until a setter marks it dirty.
  if (!_transformDirty) return _transform;

  float x = _position.x;
  float y = _position.y;
  // With the anchor ignored, the position names the node's corner, and adding the anchor offset
  // here cancels the T(-anchor) applied at the end. With anchor (50, 20), position (0, 0) and no
  // rotation, the corner lands at (0, 0).
  if (_ignoreAnchorPointForPosition) {
    x += _anchorPointInPoints.x;
    y += _anchorPointInPoints.y;
  }

  // The X axis turns by the Y rotation skew and the Y axis by the X one.
  float cx = _rotationCosX;
  float sx = _rotationSinX;
  float cy = _rotationCosY;
  float sy = _rotationSinY;

  // T(position) * R * S, one column at a time.
  using MathUtil::Column;
  // Rotation 90 with unit scale gives c0 = (0, -1) and c1 = (1, 0): the X axis points down, a
  // clockwise quarter turn.
  Column c0{cy * _scaleX, sy * _scaleX, 0.0f, 0.0f};
  Column c1{-sx * _scaleY, cx * _scaleY, 0.0f, 0.0f};
  Column c2{0.0f, 0.0f, _scaleZ, 0.0f};
  Column c3{x, y, _positionZ, 1.0f};

  // * K: (u, v) -> (u + v tan(skewX), u tan(skewY) + v)
  if (_skewX != 0.0f || _skewY != 0.0f) {
    Mat4 t;
    // The skew is multiplied on the right, so it acts in the node's own space before scale and
    // rotation. m[1] and m[4] are the column-major slots for tan(skewY) and tan(skewX).
    MathUtil::storeColumns(t, c0, c1, c2, c3);
    Mat4 skew;
    skew.m[1] = std::tan(CC_DEGREES_TO_RADIANS(_skewY));
    skew.m[4] = std::tan(CC_DEGREES_TO_RADIANS(_skewX));
    t = t * skew;
    c0 = MathUtil::loadColumn(t.m);
    c1 = MathUtil::loadColumn(t.m + 4);
    c2 = MathUtil::loadColumn(t.m + 8);
    c3 = MathUtil::loadColumn(t.m + 12);
  }

  // * T(-anchorPointInPoints)
  if (!_anchorPointInPoints.isZero()) {
    float ax = -_anchorPointInPoints.x;
    float ay = -_anchorPointInPoints.y;
    // Lane by lane m[12 + i] += m[i] * ax + m[4 + i] * ay; the last lane (m[15]) stays 1.
    Column shift = c0 * ax + c1 * ay;
    shift[3] = 0.0f;
    c3 += shift;
  }

  // Whole columns: the product with the parent reads them back at once, right after.
  MathUtil::storeColumns(_transform, c0, c1, c2, c3);
  _transformDirty = false;
  return _transform;
}

Mat4 Node::getNodeToParentTransform(Node* ancestor) const {
  Mat4 t(getNodeToParentTransform());
  // Parents are multiplied on the left, nearest first. The ancestor's own transform is excluded,
  // so the result maps into the ancestor's space; nullptr goes all the way to the root.
  for (Node* p = _parent; p != nullptr && p != ancestor; p = p->getParent())
    t = p->getNodeToParentTransform() * t;
  return t;
}

const Mat4& Node::getParentToNodeTransform() const {
  // The inverse is recomputed only while _inverseDirty is set.
  if (_inverseDirty) {
    _inverse = getNodeToParentTransform().getInversed();
    _inverseDirty = false;
  }
  return _inverse;
}

Mat4 Node::getNodeToWorldTransform() const {
  return getNodeToParentTransform(nullptr);
}

Mat4 Node::getWorldToNodeTransform() const {
  // Not cached: each call walks to the root and inverts the product.
  return getNodeToWorldTransform().getInversed();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  Vec3 point(worldPoint.x, worldPoint.y, 0.0f);
  getWorldToNodeTransform().transformPoint(&point);
  return Vec2(point.x, point.y);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  Vec3 point(nodePoint.x, nodePoint.y, 0.0f);
  getNodeToWorldTransform().transformPoint(&point);
  return Vec2(point.x, point.y);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // The AR variants measure from the anchor point instead of the corner: with the anchor at (50,
  // 20) in points, a node-space point (60, 20) becomes (10, 0).
  return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

// ---- colour and opacity

void Node::setOpacity(GLubyte opacity) {
  _displayedOpacity = _realOpacity = opacity;
  // Recomputes this node from its parent's displayed opacity (255 unless the parent cascades),
  // then pushes the result down the subtree.
  updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(GLubyte parentOpacity) {
  // Scaled as a fraction of 255 and truncated: real 128 under a parent at 128 gives 64 (64.25
  // rounded down).
  _displayedOpacity = static_cast<GLubyte>(_realOpacity * parentOpacity / 255.0);
  updateColor();
  // Only a cascading node passes its result to its children.
  if (_cascadeOpacityEnabled)
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool cascadeOpacityEnabled) {
  if (_cascadeOpacityEnabled == cascadeOpacityEnabled) return;
  _cascadeOpacityEnabled = cascadeOpacityEnabled;
  if (cascadeOpacityEnabled)
    updateCascadeOpacity();
  else
    disableCascadeOpacity();
}

void Node::updateCascadeOpacity() {
  GLubyte parentOpacity = 255;
  if (_parent != nullptr && _parent->isCascadeOpacityEnabled())
    parentOpacity = _parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
  // The node shows its real opacity, and its children are recomputed against a full 255 parent.
  _displayedOpacity = _realOpacity;
  for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
  _displayedColor = _realColor = color;
  updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Per channel, as with opacity: real 255 under a parent channel of 128 gives 128.
  _displayedColor.r = static_cast<GLubyte>(_realColor.r * parentColor.r / 255.0);
  _displayedColor.g = static_cast<GLubyte>(_realColor.g * parentColor.g / 255.0);
  _displayedColor.b = static_cast<GLubyte>(_realColor.b * parentColor.b / 255.0);
  updateColor();
  if (_cascadeColorEnabled)
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool cascadeColorEnabled) {
  if (_cascadeColorEnabled == cascadeColorEnabled) return;
  _cascadeColorEnabled = cascadeColorEnabled;
  if (cascadeColorEnabled)
    updateCascadeColor();
  else
    disableCascadeColor();
}

void Node::updateCascadeColor() {
  Color3B parentColor = Color3B::WHITE;
  if (_parent != nullptr && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
  // Recomputing the children against white leaves each child showing its own real colour.
  for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

}  // namespace cocos2d

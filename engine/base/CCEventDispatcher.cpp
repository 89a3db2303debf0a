/*
 * Keeps a table of listeners for each listener ID, with fixed-priority and scene-graph lists, and
 * calls them in priority order for each event. Registration retains a listener and removal
 * releases it. While any dispatch is running (_inDispatch above 0), additions wait in
 * _toAddedListeners and removals wait in _toRemovedListeners; updateListeners applies both after
 * the outermost dispatch. Sorting is lazy: changes set dirty flags per listener ID, and the next
 * dispatch for that ID re-sorts. Scene-graph order comes from walking the running scene in drawing
 * order.
 */
#include "base/CCEventDispatcher.h"

#include <algorithm>

#include "2d/CCNode.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/CCEventCustom.h"
#include "base/CCEventKeyboard.h"
#include "base/CCEventListenerCustom.h"
#include "base/CCEventListenerKeyboard.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCEventTouch.h"
#include "base/ccMacros.h"

namespace cocos2d {

namespace {

// Touch events never reach here, because dispatchEvent handles them on their own path. A custom
// event's ID is its name, so it reaches only listeners created for that exact name. Every other
// type maps to one shared default-constructed ID.
const EventListener::ListenerID& listenerIDFor(Event* event) {
  static const EventListener::ListenerID none;
  switch (event->getType()) {
    case Event::Type::KEYBOARD:
      return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::CUSTOM:
      return static_cast<EventCustom*>(event)->getEventName();
    default:
      return none;
  }
}

// A listener removed during a dispatch stays in its vector until updateListeners runs, but it is
// no longer registered, so this check skips it at once.
bool isLive(const EventListener* listener) {
  return listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
}

// Removes only the first equal element and reports whether one was found, so callers can tell a
// real removal from a miss.
template <typename T>
bool eraseFirst(std::vector<T>& items, const T& item) {
  auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) return false;
  items.erase(found);
  return true;
}

}  // namespace

// removeAllEventListeners leaves listeners under these IDs in place.
EventDispatcher::EventDispatcher() {
  _internalCustomListenerIDs = {"event_come_to_foreground", "event_come_to_background",
                                "event_renderer_recreated"};
}

EventDispatcher::~EventDispatcher() {
  // The set is cleared first so that the removeAllEventListeners call below also removes the
  // engine's own custom listeners.
  _internalCustomListenerIDs.clear();
  removeAllEventListeners();
}

// ---- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  CCASSERT(listener != nullptr && node != nullptr, "Invalid parameters.");
  if (listener == nullptr || node == nullptr) return;
  CCASSERT(!listener->isRegistered(), "The listener has been registered.");
  // Fixed priority 0 is what marks a listener as scene-graph. This method does not unpause the
  // listener: it stays paused unless forceAddEventListener finds the node running.
  if (!listener->checkAvailable()) return;
  listener->setAssociatedNode(node);
  listener->setFixedPriority(0);
  listener->setRegistered(true);
  addEventListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  CCASSERT(listener != nullptr, "Invalid parameters.");
  CCASSERT(fixedPriority != 0, "0 priority is reserved for scene graph priority.");
  if (listener == nullptr || fixedPriority == 0) return;
  CCASSERT(!listener->isRegistered(), "The listener has been registered.");
  if (!listener->checkAvailable()) return;
  listener->setAssociatedNode(nullptr);
  listener->setFixedPriority(fixedPriority);
  listener->setRegistered(true);
  // Fixed-priority listeners have no node to follow, so they are unpaused here and never paused
  // again by the node methods.
  listener->setPaused(false);
  addEventListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
  // The listener is autoreleased, and registration retains it. The returned pointer stays valid
  // while the listener is registered.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::addEventListener(EventListener* listener) {
  // During a dispatch the listener only joins the pending list, so it first receives the next
  // event. It is retained in both branches, and each removal path releases it once.
  if (_inDispatch == 0)
    forceAddEventListener(listener);
  else
    _toAddedListeners.push_back(listener);
  listener->retain();
}

void EventDispatcher::forceAddEventListener(EventListener* listener) {
  const ListenerID& listenerID = listener->getListenerID();
  auto& listeners = _listenerMap[listenerID];
  // The Listeners entry is created on first use for its ID. updateListeners and
  // removeEventListener erase it once both of its lists are empty.
  if (!listeners) listeners = std::make_unique<Listeners>();
  if (listener->getFixedPriority() == 0) {
    listeners->sceneGraph.push_back(listener);
    setDirty(listenerID, SCENE_GRAPH_PRIORITY);
    Node* node = listener->getAssociatedNode();
    associateNodeAndEventListener(node, listener);
    // Resuming unpauses every listener of the node and marks the node dirty, so its scene-graph
    // position is computed at the next dispatch.
    if (node->isRunning()) resumeEventListenersForTarget(node);
  } else {
    listeners->fixed.push_back(listener);
    setDirty(listenerID, FIXED_PRIORITY);
  }
}

void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener) {
  _nodeListenersMap[node].push_back(listener);
}

void EventDispatcher::dissociateNodeAndEventListener(Node* node, EventListener* listener) {
  auto found = _nodeListenersMap.find(node);
  if (found == _nodeListenersMap.end()) return;
  eraseFirst(found->second, listener);
  // Dropping the empty entry matters because setDirtyForNode and visitTarget treat any key in this
  // map as a node that has listeners.
  if (found->second.empty()) _nodeListenersMap.erase(found);
}

EventDispatcher::Listeners* EventDispatcher::getListeners(const ListenerID& listenerID) {
  auto found = _listenerMap.find(listenerID);
  return found == _listenerMap.end() ? nullptr : found->second.get();
}

// ---- removal

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr) return;
  // A listener already waiting for release is not handled twice, which would release it twice.
  if (std::find(_toRemovedListeners.begin(), _toRemovedListeners.end(), listener) !=
      _toRemovedListeners.end())
    return;

  const ListenerID listenerID = listener->getListenerID();
  Listeners* listeners = getListeners(listenerID);
  std::vector<EventListener*>* owner = nullptr;
  if (listeners != nullptr) {
    if (std::find(listeners->sceneGraph.begin(), listeners->sceneGraph.end(), listener) !=
        listeners->sceneGraph.end())
      owner = &listeners->sceneGraph;
    else if (std::find(listeners->fixed.begin(), listeners->fixed.end(), listener) != listeners->fixed.end())
      owner = &listeners->fixed;
  }

  // The listener is in neither list, so it can only be pending addition, or not registered here at
  // all; in that case nothing happens.
  if (owner == nullptr) {
    // Not added yet: it was registered during a dispatch.
    if (eraseFirst(_toAddedListeners, listener)) {
      listener->setRegistered(false);
      listener->release();
    }
    return;
  }

  listener->setRegistered(false);
  if (listener->getAssociatedNode() != nullptr) {
    dissociateNodeAndEventListener(listener->getAssociatedNode(), listener);
    listener->setAssociatedNode(nullptr);
  }
  // The dirty flag is set even on removal, so the next dispatch re-sorts the list and recomputes
  // gt0Index.
  setDirty(listenerID, owner == &listeners->sceneGraph ? SCENE_GRAPH_PRIORITY : FIXED_PRIORITY);
  // Erasing now would shift the vector being iterated by the running dispatch. The listener stays
  // in place, skipped because it is unregistered, and updateListeners erases and releases it.
  if (_inDispatch > 0) {
    _toRemovedListeners.push_back(listener);
    return;
  }
  eraseFirst(*owner, listener);
  // The ID's dirty flag goes with its entry, so a later listener under this ID starts with fresh
  // flags.
  if (listeners->empty()) {
    _listenerMap.erase(listenerID);
    _priorityDirtyFlagMap.erase(listenerID);
  }
  listener->release();
}

void EventDispatcher::removeEventListenersForListenerID(const ListenerID& listenerID) {
  if (Listeners* listeners = getListeners(listenerID)) {
    // Both lists are copied because removeEventListener erases from them while this loop runs.
    std::vector<EventListener*> all = listeners->sceneGraph;
    all.insert(all.end(), listeners->fixed.begin(), listeners->fixed.end());
    for (EventListener* listener : all) removeEventListener(listener);
  }
  // Pending listeners are collected first because removeEventListener erases them from
  // _toAddedListeners.
  std::vector<EventListener*> pending;
  for (EventListener* listener : _toAddedListeners)
    if (listener->getListenerID() == listenerID) pending.push_back(listener);
  for (EventListener* listener : pending) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType) {
  switch (listenerType) {
    case EventListener::Type::TOUCH_ONE_BY_ONE:
      removeEventListenersForListenerID(EventListenerTouchOneByOne::LISTENER_ID);
      break;
    case EventListener::Type::TOUCH_ALL_AT_ONCE:
      removeEventListenersForListenerID(EventListenerTouchAllAtOnce::LISTENER_ID);
      break;
    case EventListener::Type::KEYBOARD:
      removeEventListenersForListenerID(EventListenerKeyboard::LISTENER_ID);
      break;
    default:
      CCLOG("removeEventListenersForType: listener type not supported");
      break;
  }
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
  removeEventListenersForListenerID(customEventName);
}

void EventDispatcher::removeAllEventListeners() {
  // The IDs are gathered first because each removal may erase map entries. An ID can appear twice,
  // once from the map and once from the pending list; the second pass finds nothing left to
  // remove.
  std::vector<ListenerID> ids;
  for (const auto& entry : _listenerMap)
    if (_internalCustomListenerIDs.count(entry.first) == 0) ids.push_back(entry.first);
  for (const auto& pending : _toAddedListeners)
    if (_internalCustomListenerIDs.count(pending->getListenerID()) == 0)
      ids.push_back(pending->getListenerID());
  for (const ListenerID& id : ids) removeEventListenersForListenerID(id);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  // No reference to the node may stay behind: it is usually being destroyed.
  _nodePriorityMap.erase(target);
  _dirtyNodes.erase(target);
  auto found = _nodeListenersMap.find(target);
  if (found != _nodeListenersMap.end()) {
    std::vector<EventListener*> listeners = found->second;
    for (EventListener* listener : listeners) removeEventListener(listener);
  }
  // Pending listeners for this node are dropped and released here directly. Otherwise they would
  // be added after the dispatch with a pointer to the destroyed node.
  for (auto it = _toAddedListeners.begin(); it != _toAddedListeners.end();) {
    EventListener* listener = *it;
    if (listener->getAssociatedNode() == target) {
      listener->setAssociatedNode(nullptr);
      listener->setRegistered(false);
      it = _toAddedListeners.erase(it);
      listener->release();
    } else {
      ++it;
    }
  }
  if (recursive)
    for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

// ---- pausing

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
  auto found = _nodeListenersMap.find(target);
  if (found != _nodeListenersMap.end())
    for (EventListener* listener : found->second) listener->setPaused(true);
  // Pending listeners are paused too, so they are added in the paused state.
  for (EventListener* listener : _toAddedListeners)
    if (listener->getAssociatedNode() == target) listener->setPaused(true);
  if (recursive)
    for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
  auto found = _nodeListenersMap.find(target);
  if (found != _nodeListenersMap.end())
    for (EventListener* listener : found->second) listener->setPaused(false);
  for (EventListener* listener : _toAddedListeners)
    if (listener->getAssociatedNode() == target) listener->setPaused(false);
  // Resuming can change the order between the node's listeners and others, so the subtree is
  // re-sorted at the next dispatch.
  setDirtyForNode(target);
  if (recursive)
    for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

// ---- priorities

void EventDispatcher::setDirty(const ListenerID& listenerID, int flag) {
  // Flags are ORed, so fixed and scene-graph changes pile up until sortEventListeners clears them.
  _priorityDirtyFlagMap[listenerID] |= flag;
}

void EventDispatcher::setDirtyForNode(Node* node) {
  // Every descendant is visited, but only nodes that have listeners are recorded.
  if (_nodeListenersMap.count(node)) _dirtyNodes.insert(node);
  for (Node* child : node->getChildren()) setDirtyForNode(child);
}

// Node-level dirtiness becomes per-ID flags here, before sorting, because sorting works per
// listener ID.
void EventDispatcher::updateDirtyFlagForSceneGraph() {
  for (Node* node : _dirtyNodes) {
    auto found = _nodeListenersMap.find(node);
    if (found == _nodeListenersMap.end()) continue;
    for (EventListener* listener : found->second) setDirty(listener->getListenerID(), SCENE_GRAPH_PRIORITY);
  }
  _dirtyNodes.clear();
}

void EventDispatcher::sortEventListeners(const ListenerID& listenerID) {
  auto dirty = _priorityDirtyFlagMap.find(listenerID);
  if (dirty == _priorityDirtyFlagMap.end() || dirty->second == NONE) return;
  int flags = dirty->second;
  // The flag is cleared before sorting, so a sort that fails to finish is not retried unless the
  // flag is set again.
  dirty->second = NONE;
  Listeners* listeners = getListeners(listenerID);
  if (listeners == nullptr) return;
  if (flags & FIXED_PRIORITY) sortEventListenersOfFixedPriority(*listeners);
  if (flags & SCENE_GRAPH_PRIORITY) {
    Scene* rootNode = Director::getInstance()->getRunningScene();
    if (rootNode != nullptr)
      sortEventListenersOfSceneGraphPriority(*listeners, rootNode);
    else
      dirty->second = SCENE_GRAPH_PRIORITY;  // again once a scene runs
  }
}

void EventDispatcher::sortEventListenersOfFixedPriority(Listeners& listeners) {
  // A stable sort keeps registration order among equal priorities.
  std::stable_sort(listeners.fixed.begin(), listeners.fixed.end(),
                   [](const EventListener* a, const EventListener* b) {
                     return a->getFixedPriority() < b->getFixedPriority();
                   });
  // Priority 0 never reaches this list, so gt0Index splits it into negatives and positives. For
  // priorities [-5, -1, 3], gt0Index ends at 2.
  listeners.gt0Index = 0;
  while (listeners.gt0Index < listeners.fixed.size() &&
         listeners.fixed[listeners.gt0Index]->getFixedPriority() < 0)
    ++listeners.gt0Index;
}

void EventDispatcher::sortEventListenersOfSceneGraphPriority(Listeners& listeners, Node* rootNode) {
  if (listeners.sceneGraph.empty()) return;
  // The numbering restarts at 0 for every sort, so numbers only compare within a single pass.
  _nodePriorityIndex = 0;
  _nodePriorityMap.clear();
  visitTarget(rootNode, true);
  // Nodes outside the running scene count 0 and come last.
  auto priority = [this](const EventListener* listener) {
    auto found = _nodePriorityMap.find(listener->getAssociatedNode());
    return found == _nodePriorityMap.end() ? 0 : found->second;
  };
  // A higher number means drawn later, and that listener is called first. Ties, such as several
  // listeners on one node, keep their current order.
  std::stable_sort(
      listeners.sceneGraph.begin(), listeners.sceneGraph.end(),
      [&priority](const EventListener* a, const EventListener* b) { return priority(a) > priority(b); });
}

void EventDispatcher::visitTarget(Node* node, bool isRootNode) {
  node->sortAllChildren();
  const auto& children = node->getChildren();
  std::ptrdiff_t i = 0;
  // Children with negative local z are visited before the node and the rest after it, which
  // matches drawing order. Each node is pushed into its global-z bucket in that visit order.
  for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) visitTarget(children.at(i), false);
  if (_nodeListenersMap.count(node)) _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
  for (; i < children.size(); ++i) visitTarget(children.at(i), false);

  // Buckets are numbered in ascending global z, then in visit order inside a bucket. Example: A
  // (global 0, visited first), B (global 0), C (global -1) gives C=1, A=2, B=3, so B's listeners
  // run first.
  if (isRootNode) {
    for (const auto& bucket : _globalZOrderNodeMap)
      for (Node* n : bucket.second) _nodePriorityMap[n] = ++_nodePriorityIndex;
    _globalZOrderNodeMap.clear();
  }
}

// ---- dispatch

void EventDispatcher::dispatchEventToListeners(Listeners& listeners,
                                               const std::function<bool(EventListener*)>& onEvent) {
  std::size_t i = 0;
  // Negative fixed priorities run first, then scene-graph listeners, then the rest of the fixed
  // list from gt0Index. Any onEvent answering true ends the whole pass.
  for (; i < listeners.gt0Index && i < listeners.fixed.size(); ++i)
    if (isLive(listeners.fixed[i]) && onEvent(listeners.fixed[i])) return;
  for (EventListener* listener : listeners.sceneGraph)
    if (isLive(listener) && onEvent(listener)) return;
  for (; i < listeners.fixed.size(); ++i)
    if (isLive(listeners.fixed[i]) && onEvent(listeners.fixed[i])) return;
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!_isEnabled) return;
  // Dirty nodes must become per-ID flags before the sort below reads them.
  updateDirtyFlagForSceneGraph();
  // This is a counter, not a flag, so a dispatch triggered from inside a listener does not apply
  // pending changes before the outer dispatch has finished.
  ++_inDispatch;
  if (event->getType() == Event::Type::TOUCH) {
    dispatchTouchEvent(static_cast<EventTouch*>(event));
  } else {
    const ListenerID& listenerID = listenerIDFor(event);
    sortEventListeners(listenerID);
    if (Listeners* listeners = getListeners(listenerID)) {
      dispatchEventToListeners(*listeners, [event](EventListener* listener) {
        event->setCurrentTarget(listener->getAssociatedNode());
        listener->_onEvent(event);
        return event->isStopped();
      });
    }
  }
  if (--_inDispatch == 0) updateListeners();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
  // The event lives on the stack, so listeners must not keep its pointer after the call.
  EventCustom event(eventName);
  event.setUserData(optionalUserData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
  sortEventListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
  Listeners* oneByOne = getListeners(EventListenerTouchOneByOne::LISTENER_ID);
  Listeners* allAtOnce = getListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
  if (oneByOne == nullptr && allAtOnce == nullptr) return;

  // Each touch passes through the one-by-one listeners on its own. The all-at-once listeners get
  // afterwards only the touches that none of them swallowed.
  const std::vector<Touch*>& originalTouches = event->getTouches();
  // The touches no one-by-one listener swallowed, for the all-at-once listeners.
  std::vector<Touch*> mutableTouches = originalTouches;

  if (oneByOne != nullptr) {
    for (Touch* touch : originalTouches) {
      bool isSwallowed = false;
      dispatchEventToListeners(*oneByOne, [&](EventListener* l) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        event->setCurrentTarget(listener->getAssociatedNode());
        bool isClaimed = false;
        auto& claimed = listener->_claimedTouches;
        if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
          if (listener->onTouchBegan) {
            isClaimed = listener->onTouchBegan(touch, event);
            // The touch is recorded only if the callback left the listener registered. Later
            // MOVED, ENDED and CANCELLED events for it then reach only listeners that claimed it
            // on BEGAN.
            if (isClaimed && listener->isRegistered()) claimed.push_back(touch);
          }
        } else if (std::find(claimed.begin(), claimed.end(), touch) != claimed.end()) {
          isClaimed = true;
          switch (event->getEventCode()) {
            case EventTouch::EventCode::MOVED:
              if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
              break;
            case EventTouch::EventCode::ENDED:
              if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
              // An ended or cancelled touch is dropped from the claimed list, so the listener gets
              // nothing more for it.
              if (listener->isRegistered()) eraseFirst(claimed, touch);
              break;
            case EventTouch::EventCode::CANCELLED:
              if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
              if (listener->isRegistered()) eraseFirst(claimed, touch);
              break;
            default:
              break;
          }
        }
        if (event->isStopped()) return true;
        // Swallowing stops the remaining one-by-one listeners for this touch only; the next touch
        // starts the pass again.
        if (isClaimed && listener->isRegistered() && listener->isSwallowTouches()) {
          isSwallowed = true;
          return true;
        }
        return false;
      });
      // A stopped event ends all touch dispatch, including the all-at-once listeners.
      if (event->isStopped()) return;
      if (isSwallowed) eraseFirst(mutableTouches, touch);
    }
  }

  // If every touch was swallowed, the all-at-once listeners are not called at all.
  if (allAtOnce != nullptr && !mutableTouches.empty()) {
    dispatchEventToListeners(*allAtOnce, [&](EventListener* l) {
      auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
      event->setCurrentTarget(listener->getAssociatedNode());
      switch (event->getEventCode()) {
        case EventTouch::EventCode::BEGAN:
          if (listener->onTouchesBegan) listener->onTouchesBegan(mutableTouches, event);
          break;
        case EventTouch::EventCode::MOVED:
          if (listener->onTouchesMoved) listener->onTouchesMoved(mutableTouches, event);
          break;
        case EventTouch::EventCode::ENDED:
          if (listener->onTouchesEnded) listener->onTouchesEnded(mutableTouches, event);
          break;
        case EventTouch::EventCode::CANCELLED:
          if (listener->onTouchesCancelled) listener->onTouchesCancelled(mutableTouches, event);
          break;
      }
      return event->isStopped();
    });
  }
}

void EventDispatcher::updateListeners() {
  // Swapping empties the pending vector before any release, so releasing a listener cannot change
  // the list being walked.
  std::vector<EventListener*> removed;
  removed.swap(_toRemovedListeners);
  for (EventListener* listener : removed) {
    if (Listeners* listeners = getListeners(listener->getListenerID())) {
      // A listener is in only one of the two lists. The release balances the retain taken when it
      // was added.
      if (!eraseFirst(listeners->sceneGraph, listener)) eraseFirst(listeners->fixed, listener);
    }
    listener->release();
  }
  // Removals may leave an ID with both lists empty; such entries and their dirty flags are dropped
  // here.
  for (auto it = _listenerMap.begin(); it != _listenerMap.end();) {
    if (it->second->empty()) {
      _priorityDirtyFlagMap.erase(it->first);
      it = _listenerMap.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<EventListener*> added;
  // The pending list is emptied before re-adding, because forceAddEventListener can resume a node,
  // and resuming walks _toAddedListeners.
  added.swap(_toAddedListeners);
  for (EventListener* listener : added) forceAddEventListener(listener);
}

}  // namespace cocos2d

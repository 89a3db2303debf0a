#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/CCEventListener.h"
#include "base/CCRef.h"

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers events to registered listeners (retained while registered).
//
// Per listener kind: fixed priorities below 0 (ascending), then scene-graph listeners (the node drawn last in
// the running scene first; visibility does not matter), then fixed priorities above 0. Listeners added during
// a dispatch take part from the next event; removed ones are skipped at once and released after it.
class EventDispatcher : public Ref {
 public:
  EventDispatcher();
  ~EventDispatcher() override;

  // Priority follows the node; the listener runs only while the node is running.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // fixedPriority must not be 0.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // Fixed priority 1.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              const std::function<void(EventCustom*)>& callback);

  void removeEventListener(EventListener* listener);
  void removeEventListenersForType(EventListener::Type listenerType);
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeCustomEventListeners(const std::string& customEventName);
  // Everything but the engine's own custom listeners (coming to foreground or background, renderer
  // recreated).
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* target, bool recursive = false);
  void resumeEventListenersForTarget(Node* target, bool recursive = false);

  // Nothing is dispatched while disabled (until the director has a view).
  void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
  bool isEnabled() const { return _isEnabled; }

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

  // The scene-graph order of the node's (and its descendants') listeners must be recomputed.
  void setDirtyForNode(Node* node);

 private:
  struct Listeners {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> sceneGraph;
    // Index of the first fixed listener with a priority above 0.
    std::size_t gt0Index = 0;
    bool empty() const { return fixed.empty() && sceneGraph.empty(); }
  };
  enum DirtyFlag { NONE = 0, FIXED_PRIORITY = 1, SCENE_GRAPH_PRIORITY = 2 };
  using ListenerID = EventListener::ListenerID;

  void addEventListener(EventListener* listener);
  void forceAddEventListener(EventListener* listener);
  void removeEventListenersForListenerID(const ListenerID& listenerID);
  void associateNodeAndEventListener(Node* node, EventListener* listener);
  void dissociateNodeAndEventListener(Node* node, EventListener* listener);
  Listeners* getListeners(const ListenerID& listenerID);
  void setDirty(const ListenerID& listenerID, int flag);
  void updateDirtyFlagForSceneGraph();
  void sortEventListeners(const ListenerID& listenerID);
  void sortEventListenersOfSceneGraphPriority(Listeners& listeners, Node* rootNode);
  void sortEventListenersOfFixedPriority(Listeners& listeners);
  // Numbers the nodes with listeners in drawing order, by global z.
  void visitTarget(Node* node, bool isRootNode);
  // Calls onEvent for each live listener in priority order until it answers true.
  void dispatchEventToListeners(Listeners& listeners, const std::function<bool(EventListener*)>& onEvent);
  void dispatchTouchEvent(EventTouch* event);
  // After the outermost dispatch: drops the removed listeners, then adds the pending ones.
  void updateListeners();

  std::unordered_map<ListenerID, std::unique_ptr<Listeners>> _listenerMap;
  std::unordered_map<ListenerID, int> _priorityDirtyFlagMap;
  std::unordered_map<Node*, std::vector<EventListener*>> _nodeListenersMap;
  std::unordered_map<Node*, int> _nodePriorityMap;
  std::map<float, std::vector<Node*>> _globalZOrderNodeMap;
  std::vector<EventListener*> _toAddedListeners;
  std::vector<EventListener*> _toRemovedListeners;
  std::unordered_set<Node*> _dirtyNodes;
  std::set<std::string> _internalCustomListenerIDs;
  int _inDispatch = 0;
  int _nodePriorityIndex = 0;
  bool _isEnabled = false;
};

}  // namespace cocos2d

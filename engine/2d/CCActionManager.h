#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "base/CCRef.h"

namespace cocos2d {

class Action;
class Node;

// Steps every running action once per frame. It retains each action and, while the node has actions, the
// node. Targets are visited in the order they got their first action; a target's actions in the order they
// were added.
class ActionManager : public Ref {
 public:
  ActionManager() = default;
  ~ActionManager() override;

  // Starts the action on the target at once. paused applies only when the target has no actions yet.
  void addAction(Action* action, Node* target, bool paused);
  // Removing never calls the action's stop().
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);

  Action* getActionByTag(int tag, const Node* target) const;
  long getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    int actionIndex = 0;
    Action* currentAction = nullptr;
    bool currentActionSalvaged = false;
    bool paused = false;
  };
  using ElementList = std::list<Element>;

  void removeActionAtIndex(ElementList::iterator element, std::size_t index);
  // Drops the target's entry and releases its actions, then the target.
  void deleteElement(ElementList::iterator element);
  // The first half of deleteElement: the entry stays in the list, unreachable, until it is erased.
  Node* detachElement(ElementList::iterator element);

  ElementList _targets;
  std::unordered_map<const Node*, ElementList::iterator> _hash;
  Element* _currentTarget = nullptr;
  bool _currentTargetSalvaged = false;
};

}  // namespace cocos2d

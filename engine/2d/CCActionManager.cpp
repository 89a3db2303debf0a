/*
 * Steps running actions and lets them be removed even from inside a step. Each target has a list
 * entry, holding its actions and loop state, reached through a hash keyed by node; update() walks
 * the list, steps the actions of unpaused entries and removes finished ones. A removal that hits
 * the action or entry update() is visiting only marks it salvaged: the action gets an extra retain
 * that update() drops after the step, and the entry waits until update() is done with it.
 */
#include "2d/CCActionManager.h"

#include <algorithm>

#include "2d/CCAction.h"
#include "2d/CCNode.h"
#include "base/ccMacros.h"

namespace cocos2d {

ActionManager::~ActionManager() {
  removeAllActions();
}

Node* ActionManager::detachElement(ElementList::iterator element) {
  // Leaving the hash makes the entry unreachable to lookups; swapping the actions out first means
  // a release that reaches back into the manager finds them gone.
  _hash.erase(element->target);
  std::vector<Action*> actions;
  actions.swap(element->actions);
  for (Action* action : actions) action->release();
  return element->target;
}

void ActionManager::deleteElement(ElementList::iterator element) {
  Node* target = detachElement(element);
  _targets.erase(element);
  target->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  CCASSERT(action != nullptr, "action can't be nullptr!");
  CCASSERT(target != nullptr, "target can't be nullptr!");
  if (action == nullptr || target == nullptr) return;

  auto found = _hash.find(target);
  if (found == _hash.end()) {
    // New targets go to the end, which keeps targets in order of their first action; the node is
    // retained once per entry, not per action.
    _targets.push_back(Element{});
    auto element = std::prev(_targets.end());
    element->target = target;
    element->paused = paused;
    target->retain();
    found = _hash.emplace(target, element).first;
  }
  auto& actions = found->second->actions;
  CCASSERT(std::find(actions.begin(), actions.end(), action) == actions.end(), "action already be added!");
  actions.push_back(action);
  action->retain();
  action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
  // Targets are collected first because removing erases list entries; entries detached during
  // update() but not yet erased are no longer in the hash and are skipped.
  std::vector<Node*> targets;
  for (const auto& element : _targets)
    if (_hash.count(element.target)) targets.push_back(element.target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (target == nullptr) return;
  auto found = _hash.find(target);
  if (found == _hash.end()) return;
  auto element = found->second;
  auto& actions = element->actions;
  // The checks keep the extra retain to one, and only for an action still in the list, as update()
  // releases it once after the step.
  if (element->currentAction != nullptr && !element->currentActionSalvaged &&
      std::find(actions.begin(), actions.end(), element->currentAction) != actions.end()) {
    // The action being stepped stays alive until its step returns.
    element->currentAction->retain();
    element->currentActionSalvaged = true;
  }
  std::vector<Action*> removed;
  removed.swap(actions);
  for (Action* action : removed) action->release();
  // The entry update() is visiting is only flagged; update() drops it after its loop.
  if (_currentTarget == &*element)
    _currentTargetSalvaged = true;
  else
    deleteElement(element);
}

void ActionManager::removeActionAtIndex(ElementList::iterator element, std::size_t index) {
  Action* action = element->actions[index];
  if (action == element->currentAction && !element->currentActionSalvaged) {
    action->retain();
    element->currentActionSalvaged = true;
  }
  element->actions.erase(element->actions.begin() + static_cast<std::ptrdiff_t>(index));
  action->release();
  // Keeps update()'s loop in step: at index 2, removing index 1 or 2 makes actionIndex 1, so the
  // ++ visits whatever moved into slot 2.
  if (element->actionIndex >= static_cast<int>(index)) element->actionIndex--;
  if (element->actions.empty()) {
    if (_currentTarget == &*element)
      _currentTargetSalvaged = true;
    else
      deleteElement(element);
  }
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr) return;
  // update() stops a finished action, which clears its target, before removing it, so the lookup
  // uses the original target.
  auto found = _hash.find(action->getOriginalTarget());
  if (found == _hash.end()) return;
  auto& actions = found->second->actions;
  auto position = std::find(actions.begin(), actions.end(), action);
  if (position != actions.end())
    removeActionAtIndex(found->second, static_cast<std::size_t>(position - actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  CCASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
  auto found = _hash.find(target);
  if (found == _hash.end()) return;
  auto& actions = found->second->actions;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i]->getTag() == tag && actions[i]->getOriginalTarget() == target) {
      removeActionAtIndex(found->second, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  CCASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
  auto found = _hash.find(target);
  if (found == _hash.end()) return;
  auto element = found->second;
  for (std::size_t i = 0; i < element->actions.size();) {
    Action* action = element->actions[i];
    if (action->getTag() == tag && action->getOriginalTarget() == target) {
      // Removing the last action can delete the entry, so element must not be used after it;
      // otherwise i stays, since the next action moved into slot i.
      bool last = element->actions.size() == 1;
      removeActionAtIndex(element, i);
      if (last) return;  // the entry may be gone
    } else {
      ++i;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  CCASSERT(tag != Action::INVALID_TAG, "Invalid tag value!");
  auto found = _hash.find(target);
  if (found == _hash.end()) return nullptr;
  for (Action* action : found->second->actions)
    if (action->getTag() == tag) return action;
  return nullptr;
}

long ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto found = _hash.find(target);
  return found == _hash.end() ? 0 : static_cast<long>(found->second->actions.size());
}

void ActionManager::pauseTarget(Node* target) {
  auto found = _hash.find(target);
  if (found != _hash.end()) found->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto found = _hash.find(target);
  if (found != _hash.end()) found->second->paused = false;
}

void ActionManager::update(float dt) {
  for (auto it = _targets.begin(); it != _targets.end();) {
    _currentTarget = &*it;
    _currentTargetSalvaged = false;
    if (!it->paused) {
      // The index lives in the entry so removals during a step can adjust it.
      for (it->actionIndex = 0; it->actionIndex < static_cast<int>(it->actions.size()); ++it->actionIndex) {
        Action* action = it->actions[static_cast<std::size_t>(it->actionIndex)];
        it->currentAction = action;
        it->currentActionSalvaged = false;
        action->step(dt);
        // A salvaged action has already left the list and holds one extra retain, released here,
        // which may free it.
        if (it->currentActionSalvaged) {
          // Removed during its own step.
          action->release();
        } else if (action->isDone()) {
          action->stop();
          // Cleared before removeAction so the removal does not salvage it and take a retain
          // nothing would drop.
          it->currentAction = nullptr;
          removeAction(action);
        }
        it->currentAction = nullptr;
      }
    }
    _currentTarget = nullptr;

    // An emptied entry goes, and so does one whose node nothing else holds any more.
    bool drop = (_currentTargetSalvaged && it->actions.empty()) || it->target->getReferenceCount() == 1;
    if (drop) {
      // The node may die in release(): the entry stays in the list until then, so the next one is still
      // found.
      detachElement(it)->release();
      it = _targets.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cocos2d

#pragma once

#include <string>

#include "base/CCRef.h"

namespace cocos2d {

class Node;

// A named piece of data or behaviour attached to one node (Node::addComponent). The node retains it.
class Component : public Ref {
 public:
  static Component* create();
  virtual bool init() { return true; }

  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  // The node it is attached to; null when detached.
  Node* getOwner() const { return _owner; }
  void setOwner(Node* owner) { _owner = owner; }

  // Called right after it is attached and right before it is detached.
  virtual void onAdd() {}
  virtual void onRemove() {}

 protected:
  Component() = default;

  std::string _name;
  Node* _owner = nullptr;
};

}  // namespace cocos2d

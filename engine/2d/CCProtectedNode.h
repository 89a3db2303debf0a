#pragma once

#include "2d/CCNode.h"

namespace cocos2d {

// A node with a second set of children that belong to its own drawing (a widget's renderers): they are
// drawn, entered, exited and tinted with the node, but are not among getChildren(), so tree walks and
// name lookups see only the node's real children.
//
// Drawing order: children with z < 0, protected children with z < 0, the node itself, protected children
// with z >= 0, then the other children.
class ProtectedNode : public Node {
 public:
  static ProtectedNode* create();

  virtual void addProtectedChild(Node* child);
  virtual void addProtectedChild(Node* child, int localZOrder);
  virtual void addProtectedChild(Node* child, int localZOrder, int tag);
  virtual Node* getProtectedChildByTag(int tag) const;
  virtual void removeProtectedChild(Node* child, bool cleanup = true);
  virtual void removeAllProtectedChildren();
  const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }
  // Sorts by z, keeping the order of insertion among equal z.
  virtual void sortAllProtectedChildren();
  // A protected child re-placed in z comes after the others of its new z, as children do.
  void reorderChild(Node* child, int localZOrder) override;

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  using Node::visit;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onExitTransitionDidStart() override;
  void cleanup() override;

  void updateDisplayedOpacity(GLubyte parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;

 protected:
  ProtectedNode() = default;
  ~ProtectedNode() override;

  void disableCascadeOpacity() override;
  void disableCascadeColor() override;

  Vector<Node*> _protectedChildren;
  bool _reorderProtectedChildDirty = false;
};

}  // namespace cocos2d

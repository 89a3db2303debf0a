/*
 * Loads one animated layout per wipe kind when constructed and hangs them all under a parent on
 * attach. Each wipe-in and wipe-out then runs on the layout of the last valid wipeIn. kind_ and
 * isWipeIn_ are the state that every call shares: wipeIn sets both, wipeOut clears the flag, and
 * the two end queries read them to report whether the current animation has finished.
 */
#include "wipe/Manager.h"

#include "2d/CCNode.h"
#include "base/CCConsole.h"
#include "c2dw/CSNode.h"

namespace wipe {

namespace {

struct Kind {
  const char* file;
  const char* soundIn;   // null: silent
  const char* soundOut;
};

// Indexed by kind, so its order must match the nodes the constructor pushes; a null sound makes
// wipeIn or wipeOut skip se_.play.
constexpr Kind kKinds[Manager::kKindCount] = {
    {"MoveWipe.csb", "MoveWipe", "MoveWipe2"},
    {"CurtainWipe.csb", "Curtain", "Curtain"},
    {"BlackFadeWipe.csb", nullptr, nullptr},
};

}  // namespace

Manager::Manager() {
  registerInstance(this);
  // Each node is pushed before init, so the index in nodes_ equals its kind; each layout starts on
  // its "Wait" animation.
  for (const Kind& kind : kKinds) {
    auto* node = new c2dw::CSNode();
    nodes_.push(node);
    node->init(kDirectory, kind.file, true);
    node->playAnim("Wait", false);
  }
}

Manager::~Manager() {
  // Unregisters before deleting, so the instance is unreachable while its nodes are destroyed,
  // last first.
  unregisterInstance();
  for (int i = nodes_.count() - 1; i >= 0; --i) delete nodes_.at(i);
  nodes_.clear();
}

c2dw::CSNode* Manager::node(int kind) const {
  return kind >= 0 && kind < nodes_.count() ? nodes_.at(kind) : nullptr;
}

void Manager::attach(cocos2d::Node* parent) {
  if (!parent) return;
  for (c2dw::CSNode* node : nodes_) {
    if (node->root()) parent->addChild(node->root(), kZOrder);
  }
}

void Manager::detach(cocos2d::Node* parent) {
  if (!parent) return;
  for (c2dw::CSNode* node : nodes_) {
    if (node->root()) parent->removeChild(node->root(), false);
  }
}

void Manager::wipeIn(std::int32_t kind) {
  // An out-of-range kind returns before kind_ changes, so a later wipeOut still uses the previous
  // valid kind.
  if (kind < 0 || kind >= kKindCount) {
    cocos2d::log("Wipe.Manager wipeIn: no wipe of kind %d", kind);
    return;
  }
  kind_ = kind;
  nodes_.at(kind)->playAnim("WipeIn", false);
  isWipeIn_ = true;
  if (const char* sound = kKinds[kind].soundIn) se_.play(sound, false);
}

bool Manager::isWipeInEnd() const { return isWipeIn_ && hasKind() && nodes_.at(kind_)->isAnimEnd(); }

void Manager::wipeOut() {
  if (!hasKind()) {
    isWipeIn_ = false;
    return;
  }
  nodes_.at(kind_)->playAnim("WipeOut", false);
  isWipeIn_ = false;
  if (const char* sound = kKinds[kind_].soundOut) se_.play(sound, false);
}

bool Manager::isWipeOutEnd() const {
  if (isWipeIn_) return false;
  // Before any wipe-in kind_ is kNoKind (3), hasKind fails and this returns true.
  return !hasKind() || nodes_.at(kind_)->isAnimEnd();
}

}  // namespace wipe

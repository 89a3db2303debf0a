/*
 * Builds, shows and drops the saving mark's node, and plays "SaveEnd" after each write.
 * isPlayingEnd_ carries a write across the time no node exists.
 */
#include "save/SaveInfo.h"

#include "2d/CCNode.h"

namespace save {

void SaveInfo::load() {
  // An existing node is kept, so attach after load does not rebuild it or restart "Wait".
  if (node_.has()) return;
  c2dw::CSNode& node = node_.emplace();
  node.init(kDirectory, kFile, true);
  node.playAnim("Wait", false);
  if (isPlayingEnd_) node.playAnim("SaveEnd", false);
}

void SaveInfo::attach(cocos2d::Node* parent) {
  load();
  // A mark whose layout could not be read has no root to hang.
  if (parent && node_.get()->root()) parent->addChild(node_.get()->root(), kZOrder);
}

void SaveInfo::detach(cocos2d::Node* parent) {
  if (parent && node_.has() && node_.get()->root()) parent->removeChild(node_.get()->root(), false);
  // The node is dropped even without a parent, so the next attach builds a new one.
  node_.reset();
}

void SaveInfo::update() {
  // Only a node that has finished clears the pending mark; with no node it stays set for the next
  // load.
  if (node_.has() && isPlayingEnd_ && node_.get()->isAnimEnd()) isPlayingEnd_ = false;
}

void SaveInfo::onSaved() {
  if (node_.has()) node_.get()->playAnim("SaveEnd", false);
  isPlayingEnd_ = true;
}

}  // namespace save

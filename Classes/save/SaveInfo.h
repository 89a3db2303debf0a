#pragma once

#include "c2dw/CSNode.h"
#include "zem/util/InPlace.h"

namespace cocos2d {
class Node;
}

namespace save {

// The saving mark: "SaveEnd" plays once after each write. The node is built at load (the save
// manager's construction) and at every attach, and dropped at every detach; a write made while no node
// exists is shown when the next node is built.
class SaveInfo {
public:
  static constexpr const char* kDirectory = "CS/UI/SavingMark";
  static constexpr const char* kFile = "SavingMark.csb";
  static constexpr int kZOrder = 1001;

  SaveInfo() = default;
  virtual ~SaveInfo() = default;
  SaveInfo(const SaveInfo&) = delete;
  SaveInfo& operator=(const SaveInfo&) = delete;

  // Builds the node when there is none, plays "Wait", and "SaveEnd" when a write is still to be shown.
  void load();
  // load, then hangs the node's root on `parent`.
  void attach(cocos2d::Node* parent);
  // Takes the node's root off `parent` without cleanup and drops the node.
  void detach(cocos2d::Node* parent);
  // Clears the pending write once "SaveEnd" has stopped.
  void update();
  // After a write.
  void onSaved();

  c2dw::CSNode* node() const { return node_.get(); }
  bool isPlayingEnd() const { return isPlayingEnd_; }

private:
  zem::util::InPlace<c2dw::CSNode> node_;
  bool isPlayingEnd_ = false;
};

}  // namespace save

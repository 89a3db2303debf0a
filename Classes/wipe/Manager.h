#pragma once

#include <cstdint>

#include "snd/SeHandle.h"
#include "zem/util/ExplicitSingleton.h"
#include "zem/util/FixedArray.h"

namespace cocos2d {
class Node;
}
namespace c2dw {
class CSNode;
}

namespace wipe {

// The three screen wipes (0 move, 1 curtain, 2 black fade), loaded once and hung under the system's
// root node while a scene is attached. Their state survives detach, so a wipe-in of one scene is wiped
// out in the next. Scripts see it as "Wipe.Manager".
class Manager : public zem::util::ExplicitSingleton<Manager> {
public:
  static constexpr int kKindCount = 3;
  // The kind before the first wipe-in: no layout.
  static constexpr std::int32_t kNoKind = 3;
  static constexpr int kZOrder = 1000;
  static constexpr const char* kDirectory = "CS/UI/ScreenWipe";

  Manager();
  virtual ~Manager();

  // Hangs every loaded layout on `parent` / takes it off without cleanup.
  void attach(cocos2d::Node* parent);
  void detach(cocos2d::Node* parent);

  // Plays "WipeIn" on the layout of `kind` and its sound; a kind outside 0 to 2 is ignored.
  void wipeIn(std::int32_t kind);
  // Whether the last call was wipeIn and its animation has ended.
  bool isWipeInEnd() const;
  bool isWipeIn() const { return isWipeIn_; }
  // Plays "WipeOut" on the layout of the last wipe-in and its sound; before any wipe-in it only clears
  // the wipe-in flag.
  void wipeOut();
  // Whether the last call was not wipeIn and the wipe-out has ended; true before any wipe-in.
  bool isWipeOutEnd() const;

  std::int32_t kind() const { return kind_; }
  c2dw::CSNode* node(int kind) const;

private:
  bool hasKind() const { return kind_ >= 0 && kind_ < kKindCount; }

  zem::util::FixedArray<c2dw::CSNode*, kKindCount> nodes_;
  // The wipe sounds; it follows the sound-effect switch like every handle.
  snd::SeHandle se_;
  std::int32_t kind_ = kNoKind;
  bool isWipeIn_ = false;
};

}  // namespace wipe

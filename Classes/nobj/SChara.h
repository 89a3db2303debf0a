#pragma once

#include <cstdint>

#include "nobj/CharaBase.h"

namespace talavm {
class VMCallContext;
class VMCore;
}  // namespace talavm

namespace nobj {

// The character of the scripts ("NObj.SChara"): its update runs a slice of its script call and its
// state machine; every phase calls the custom object's hook of that phase.
class SChara final : public CharaBase {
public:
  // A character on the VM of the calling runner; null when its state machine could not be built.
  static SChara* New(talavm::VMCallContext* context);
  // Takes the character out of every updater list at once; a character deleted inside one of its own
  // phases, inside a call of its script runner or inside a state switch of its state machine is
  // destroyed when that call returns. Null does nothing.
  static void Delete(SChara* chara);

  explicit SChara(talavm::VMCore* vm) : CharaBase(vm) {}

  void procBegin() override;
  void procUpdate() override;
  void procEnd() override;
  void pause(bool paused) override;

private:
  void scriptReturned() override { deleteIfIdle(); }
  // Destroys a deleted character once none of its phases, no call of its script and no call of its
  // state machine runs.
  void deleteIfIdle();

  // Counts the phases running on the character.
  class Phase {
  public:
    explicit Phase(SChara& chara) : chara_(chara) { ++chara_.phaseDepth_; }
    ~Phase();
    Phase(const Phase&) = delete;
    Phase& operator=(const Phase&) = delete;

  private:
    SChara& chara_;
  };

  std::int32_t phaseDepth_ = 0;
  bool deletePending_ = false;
};

}  // namespace nobj

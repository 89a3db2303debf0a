/*
 * Builds and tears down script characters and runs their phases. Each phase holds a Phase guard,
 * and the script and state machine report their outermost return through scriptReturned. Delete
 * only unregisters and marks the character; deleteIfIdle destroys it once the phase depth is zero
 * and neither runner is busy.
 */
#include "nobj/SChara.h"

#include "nobj/CharaUpdater.h"
#include "nobj/NativeClass.h"
#include "talavm/VMCallContext.h"

namespace nobj {

namespace {
constexpr const char* kClassName = "NObj.SChara";
}

SChara* SChara::New(talavm::VMCallContext* context) {
  auto* chara = new SChara(talavm::runnerOf(context)->vm());
  // A character without a state machine is destroyed before its class is noted, so scripts never
  // receive it.
  if (chara->stateChanger()->machine() == nullptr) {
    delete chara;
    return nullptr;
  }
  noteNative(chara, kClassName);
  return chara;
}

void SChara::Delete(SChara* chara) {
  if (chara == nullptr) return;
  forgetNative(chara);
  CharaUpdater::removeEverywhere(chara);
  chara->deletePending_ = true;
  chara->deleteIfIdle();
}

void SChara::deleteIfIdle() {
  const bool idle = phaseDepth_ == 0 && !script()->isRunning() && !stateChanger()->isRunning();
  if (deletePending_ && idle) delete this;
}

SChara::Phase::~Phase() {
  --chara_.phaseDepth_;
  chara_.deleteIfIdle();
}

void SChara::procBegin() {
  Phase phase(*this);
  customHandler()->call(CustomHandler::kOnProcBegin);
}

// Each step may delete the character; the rest of the update is then skipped.
void SChara::procUpdate() {
  Phase phase(*this);
  script()->update();
  // The Phase guard still counts this phase, so the character is alive here; returning lets the
  // guard's destructor delete it.
  if (deletePending_) return;
  stateChanger()->changeStateIfPossible();
  if (deletePending_) return;
  talavm::VMCallContext context(&script()->mainRunner());
  stateChanger()->procUpdate(&context);
  if (deletePending_) return;
  stateChanger()->changeStateIfPossible();
  if (deletePending_) return;
  customHandler()->call(CustomHandler::kOnProcUpdate);
}

void SChara::procEnd() {
  Phase phase(*this);
  customHandler()->call(CustomHandler::kOnProcEnd);
}

void SChara::pause(bool paused) {
  Phase phase(*this);
  customHandler()->call(CustomHandler::kOnPause, paused);
}

}  // namespace nobj

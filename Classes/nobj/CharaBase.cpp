/*
 * Ties a character's parts to one VM; destruction calls CharaUpdater::removeEverywhere with it.
 */
#include "nobj/CharaBase.h"

#include "nobj/CharaUpdater.h"

namespace nobj {

CharaBase::CharaBase(talavm::VMCore* vm) : stateChanger_(vm, this), script_(vm, this), customHandler_(vm) {}

CharaBase::~CharaBase() { CharaUpdater::removeEverywhere(this); }

}  // namespace nobj

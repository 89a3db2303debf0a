/*
 * Initialises the audio kit, opens the sound bank and registers this object as the singleton, in
 * that order; the frame and lifecycle calls pass straight to the kit.
 */
#include "cricket/Manager.h"

#include "audiokit/Ck.h"
#include "audiokit/CkBank.h"

namespace cricket {

Manager::Manager() {
  CkConfig config;
  CkInit(&config);
  bank_ = CkBank::newBank("sound/Bank.ckb", kCkPathType_Resource, 0, 0);
  registerInstance(this);
}

Manager::~Manager() {
  if (bank_) bank_->destroy();
  CkShutdown();
}

void Manager::update() { CkUpdate(); }
void Manager::suspend() { CkSuspend(); }
void Manager::resume() { CkResume(); }

}  // namespace cricket

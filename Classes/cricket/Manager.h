#pragma once

#include "zem/util/ClosedSingleton.h"

class CkBank;

namespace cricket {

// Starts the audio kit with its default configuration, opens the one sound bank "sound/Bank.ckb" and
// passes the per-frame, suspend and resume calls on. Destroying it destroys the bank, then shuts the
// kit down.
class Manager : public zem::util::ClosedSingleton<Manager> {
public:
  Manager();
  virtual ~Manager();

  void update();
  void suspend();
  void resume();

  // The opened bank; null when opening failed.
  CkBank* bank() const { return bank_; }

private:
  CkBank* bank_ = nullptr;
};

}  // namespace cricket

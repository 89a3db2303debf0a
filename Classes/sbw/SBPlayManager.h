#pragma once

#include <string>

#include "sdkbox/SdkboxPlay.h"

namespace sbw {

// The play plugin's listener: registered while it lives; every answer is ignored.
class SBPlayManager : public sdkbox::SdkboxPlayListener {
public:
  SBPlayManager();
  ~SBPlayManager() override;
  SBPlayManager(const SBPlayManager&) = delete;
  SBPlayManager& operator=(const SBPlayManager&) = delete;

  void onConnectionStatusChanged(bool) override {}
  void onAchievementUnlocked(const std::string&, bool) override {}
};

}  // namespace sbw

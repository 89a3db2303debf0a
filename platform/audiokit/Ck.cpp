/*
 * Keeps the one started Kit in a function-local static, made by CkInit and destroyed by
 * CkShutdown; the other entry points go through Kit::get and do nothing while no kit exists.
 */
#include "audiokit/Ck.h"

#include <memory>

#include "audiokit/Capture.h"
#include "audiokit/Kit.h"
#include "audiokit/KitLog.h"

namespace audiokit {
namespace {

std::unique_ptr<Kit>& started() {
  static std::unique_ptr<Kit> kit;
  return kit;
}

OutputKind& defaultOutputSetting() {
  static OutputKind output = OutputKind::Sdl;
  return output;
}

}  // namespace

Kit* Kit::get() { return started().get(); }

void setDefaultOutput(OutputKind output) { defaultOutputSetting() = output; }
OutputKind defaultOutput() { return defaultOutputSetting(); }

const std::vector<float>& captured() {
  static const std::vector<float> none;
  // Without a kit a static empty vector is returned, so the reference stays valid.
  return Kit::get() ? Kit::get()->capture() : none;
}

void clearCapture() {
  if (Kit::get()) Kit::get()->capture().clear();
}

}  // namespace audiokit

CkConfig::CkConfig() : output(audiokit::defaultOutput()) {}

bool CkInit(const CkConfig* config) {
  if (audiokit::Kit::get()) {
    audiokit::kitLog("already started");
    return false;
  }
  // A null configuration uses a default one, which takes the process-wide default output.
  audiokit::started() = std::make_unique<audiokit::Kit>(config ? *config : CkConfig());
  return true;
}

void CkShutdown() { audiokit::started().reset(); }

void CkUpdate() {
  if (audiokit::Kit* kit = audiokit::Kit::get()) kit->update();
}

void CkSuspend() {
  if (audiokit::Kit* kit = audiokit::Kit::get()) kit->suspend();
}

void CkResume() {
  if (audiokit::Kit* kit = audiokit::Kit::get()) kit->resume();
}

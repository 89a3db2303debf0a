/*
 * Opens an SDL audio device whose callback pulls stereo float frames from the Mixer. A device_ of
 * 0 means there is no device, and then close and pause do nothing.
 */
#include "audiokit/SdlOutput.h"

#include <SDL.h>

#include "audiokit/KitLog.h"
#include "audiokit/Mixer.h"

namespace audiokit {
namespace {

void fill(void* mixer, Uint8* stream, int bytes) {
  // The stream holds interleaved stereo floats, so each frame takes 8 bytes; 8192 bytes give 1024
  // frames.
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace

bool SdlOutput::open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    kitLog("no audio output (%s); playing to nothing", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // With no allowed changes, SDL keeps the requested format and converts for the device itself.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    kitLog("no audio output (%s); playing to nothing", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // A newly opened device starts paused; this lets the callback run.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void SdlOutput::pause(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace audiokit

/*
 * Keeps the live voices in a doubly linked list headed by first_. The main thread changes the list
 * under the lock, and mix walks it on the output thread.
 */
#include "audiokit/Mixer.h"

#include <algorithm>

namespace audiokit {

// New voices go in front, so mix visits the newest first.
void Mixer::link(Voice& voice) {
  voice.prev = nullptr;
  voice.next = first_;
  if (first_) first_->prev = &voice;
  first_ = &voice;
  voice.linked = true;
}

void Mixer::unlink(Voice& voice) {
  // The linked flag makes a second unlink do nothing.
  if (!voice.linked) return;
  if (voice.prev) voice.prev->next = voice.next;
  if (voice.next) voice.next->prev = voice.prev;
  if (first_ == &voice) first_ = voice.next;
  voice.prev = voice.next = nullptr;
  voice.linked = false;
}

void Mixer::unlinkAll() {
  while (first_) unlink(*first_);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice* v = first_; v; v = v->next) mixVoice(*v, out, frames);
  }
  // Clipping runs after the lock is released, so the summed voices may pass 1 until this point.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace audiokit

#pragma once

namespace scn {

// One line per event of the scene system (boots, protocol calls, switches, VMs, ripples, the back key,
// sign-in requests, saves, the application's end), each with the director's frame number. Nothing is
// written until a sink is set; the desktop program sets one for its trace file.
using TraceSink = void (*)(const char* line);

void setTraceSink(TraceSink sink);
bool isTracing();
// printf-style; the line gets the frame number in front and no newline.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace scn

#pragma once

namespace audiokit {

// Where the mix goes. Null and Capture advance a fixed number of frames per CkUpdate, so a headless
// run hears the same thing every time; Capture also keeps the frames for tests.
enum class OutputKind { Sdl, Null, Capture };

}  // namespace audiokit

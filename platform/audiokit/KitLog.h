#pragma once

namespace audiokit {

// One line in the log, marked as the audio kit's.
void kitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace audiokit

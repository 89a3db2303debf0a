#pragma once

#include <string>
#include <string_view>

// The system browser on the desktop: addresses go to an opener program ("xdg-open" by default),
// started directly (never through a shell) with the address as its only argument.
namespace url {

// Only web addresses may leave the program: "http://" or "https://" (any case) followed by a host,
// no blank or control character anywhere, at most 2048 bytes. Other schemes (file:, custom ones)
// could start local programs.
bool isOpenable(std::string_view address);

// Starts the opener for `address` and returns at once; a refused address or a failed start is
// logged. Openers that have ended are reaped on later engine ticks, never blocking a frame.
bool open(const char* address);

// The program that opens addresses (a name looked up on PATH, or a path).
void setOpenerProgram(std::string program);

// Waits for every opener still running (the end of the program; tests).
void waitForOpeners();

}  // namespace url

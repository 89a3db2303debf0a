// Tests any bytes as the desktop program's recorded input file: it is read, or refused with the file
// and line named; positions read are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = desktop::InputScript::parse(text, "input", error);
  if (!script) {
    if (error.rfind("'input':", 0) != 0) std::abort();
    return 0;
  }
  for (unsigned frame = 0; frame < 64; ++frame)
    for (const desktop::InputEvent& event : script->at(frame))
      if (!std::isfinite(event.x) || !std::isfinite(event.y)) std::abort();
  return 0;
}

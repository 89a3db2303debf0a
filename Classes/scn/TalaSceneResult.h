#pragma once

#include <cstdint>

#include "talavm/ScriptBool.h"
#include "zem/util/FixedString.h"

namespace scn {

// What a script scene's "result()" answers: the next scene's name, or the application's end
// ("Scn.TalaSceneResult", 408 bytes).
struct TalaSceneResult {
  std::uint8_t reserved[16]{};
  zem::util::FixedString<384> nextScene;
  talavm::ScriptBool applicationEnd;

  // The name cut to 383 characters; no application end.
  static TalaSceneResult Create(const char* name) {
    TalaSceneResult result;
    result.nextScene.assign(name ? name : "");
    return result;
  }
  static TalaSceneResult ApplicationEnd() {
    TalaSceneResult result;
    result.applicationEnd = true;
    return result;
  }
};

static_assert(sizeof(TalaSceneResult) == 408);

}  // namespace scn

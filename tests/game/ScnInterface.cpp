// The "Scn" script interface.
#include "ScriptInterface.h"

#include "talavm/VMObjectType.h"

namespace gametest {

// Builds on its first call, and then always returns, one static list: the expected interface of
// the two "Scn" types. The list holds a 408-byte pod result type whose two members both make a
// result, and an 8-byte raw-pointer system type with eleven member declarations.
const std::vector<TypeInterface>& scnInterface() {
  static const std::vector<TypeInterface> types = {
      {"Scn.TalaSceneResult",
       talavm::kKindPod,
       408,
       {},
       {"Scn.TalaSceneResult Create(string)", "Scn.TalaSceneResult ApplicationEnd()"}},
      {"Scn.System",
       talavm::kKindRawptr,
       8,
       {},
       {"bool resetLanguage(Save.LangKind)", "Cocos2d.Layer root()", "Snd.Manager snd()",
        "Save.Manager save()", "const Save.Manager save()const", "Wipe.Manager wipe()",
        "Zem.Util.Random random()", "float frameRate()const", "bool isBackground()const",
        "bool isAndroid()const", "float iPhoneXOffset()const"}},
  };
  return types;
}

}  // namespace gametest

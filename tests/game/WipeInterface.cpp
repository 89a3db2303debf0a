// The "Wipe" script interface.
#include "ScriptInterface.h"

#include "talavm/VMObjectType.h"

namespace gametest {

// The single Wipe.Manager entry: raw-pointer kind, size 8, no fields, and five member declarations
// in the order registration is expected to produce them. The static vector is built once and
// returned by reference.
const std::vector<TypeInterface>& wipeInterface() {
  static const std::vector<TypeInterface> types = {{"Wipe.Manager",
                                                    talavm::kKindRawptr,
                                                    8,
                                                    {},
                                                    {
                                                        "void wipeIn(int)",
                                                        "bool isWipeInEnd()const",
                                                        "bool isWipeIn()const",
                                                        "void wipeOut()",
                                                        "bool isWipeOutEnd()const",
                                                    }}};
  return types;
}

}  // namespace gametest

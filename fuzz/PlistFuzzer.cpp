// Reads any bytes as a property list, both ways the program does: the engine's value map and the
// dictionary of objects the physics outlines use.
#include <cstddef>
#include <cstdint>

#include "FuzzEngine.h"
#include "deprecated/CCDictionary.h"
#include "platform/CCPlistReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cocos2d::readPlistValueMap(reinterpret_cast<const char*>(data), size, "fuzz.plist");
  const std::string path = fuzzengine::write("fuzz.plist", data, size);
  cocos2d::__Dictionary::createWithContentsOfFileThreadSafe(path.c_str())->release();
  return 0;
}

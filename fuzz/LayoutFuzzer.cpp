// Builds a node tree from any bytes as a layout file: every read stays inside the bytes, and a load ends
// in bounded time and memory, whatever the tables say.
#include <cstddef>
#include <cstdint>

#include "FuzzEngine.h"
#include "base/CCData.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cocos2d::Data bytes;
  bytes.copy(data, static_cast<ssize_t>(size));
  cocos2d::CSLoader::createNode(bytes);
  fuzzengine::endInput();
  return 0;
}

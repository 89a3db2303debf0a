// Reads any bytes as the user defaults file: a few keys are read and one written back, and a damaged
// file is set aside, whatever it holds.
#include <cstddef>
#include <cstdint>

#include "FuzzEngine.h"
#include "base/CCUserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzengine::clearScratch();
  fuzzengine::write("UserDefault.xml", data, size);
  cocos2d::UserDefault::destroyInstance();
  cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
  for (const char* key : {"score", "name", "a", "data"}) store->getDataForKey(key);
  const unsigned char value[] = {1, 2, 3};
  cocos2d::Data bytes;
  bytes.copy(value, sizeof value);
  store->setDataForKey("score", bytes);
  store->getDataForKey("score");
  cocos2d::UserDefault::destroyInstance();
  return 0;
}

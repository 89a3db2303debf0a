// Reads any bytes as a body outline property list and gives its bodies' shapes to a physics body, by
// file and through a loader, at two scales.
#include <cstddef>
#include <cstdint>

#include "FuzzEngine.h"
#include "b2dw/Body.h"
#include "b2dw/Manager.h"
#include "b2dw/PlistLoader.h"
#include "math/CCGeometry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzengine::write("bodies.plist", data, size);
  b2dw::Manager* manager = b2dw::Manager::New();
  const cocos2d::Size size_(64, 32);
  b2dw::Body* body = b2dw::Body::New();
  body->initForDynamicObject({}, b2dw::BodyInfo{});
  body->addPolygonShapeWithPlist(path.c_str(), size_);
  body->addPolygonShapeWithPlist(path.c_str(), size_, "block", 2.0f);
  b2dw::PlistLoader* loader = b2dw::PlistLoader::New(path.c_str());
  loader->isLayerExist("block");
  body->addPolygonShapeWithPlist(loader, size_, 0.5f);
  b2dw::PlistLoader::Delete(loader);
  b2dw::Body::Delete(body);
  b2dw::Manager::Delete(manager);
  fuzzengine::endInput();
  return 0;
}

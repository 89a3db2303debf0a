/*
 * Holds one plist dictionary read at construction and released at destruction, and answers whether
 * its "bodies" table has a named entry.
 */
#include "b2dw/PlistLoader.h"

#include "deprecated/CCDictionary.h"

namespace b2dw {

PlistLoader* PlistLoader::New(const char* path) { return new PlistLoader(path); }

void PlistLoader::Delete(PlistLoader* loader) { delete loader; }

PlistLoader::PlistLoader(const char* path)
    : dictionary_(cocos2d::__Dictionary::createWithContentsOfFileThreadSafe(path)) {}

PlistLoader::~PlistLoader() { dictionary_->release(); }

bool PlistLoader::isLayerExist(const char* name) const {
  // A missing or non-dictionary "bodies" value, or a null name, answers false without any lookup.
  const auto* bodies = dynamic_cast<const cocos2d::__Dictionary*>(dictionary_->objectForKey("bodies"));
  return bodies != nullptr && name != nullptr && bodies->objectForKey(name) != nullptr;
}

}  // namespace b2dw

/*
 * Makes the component autoreleased and named COMPONENT_NAME, the name under which a node's
 * component can be looked up.
 */
#include "editor-support/cocostudio/CCComExtensionData.h"

#include <new>

namespace cocostudio {

const std::string ComExtensionData::COMPONENT_NAME = "ComExtensionData";

ComExtensionData* ComExtensionData::create() {
  // Null on allocation failure; init itself always succeeds.
  auto* data = new (std::nothrow) ComExtensionData();
  if (data && data->init()) {
    data->autorelease();
    return data;
  }
  delete data;
  return nullptr;
}

bool ComExtensionData::init() {
  setName(COMPONENT_NAME);
  return true;
}

}  // namespace cocostudio

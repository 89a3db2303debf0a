/*
 * Checks whether files exist through the engine's file utilities, with the missing-file popup
 * silenced around each query.
 */
#include "c2dw/ExistFile.h"

#include "platform/CCFileUtils.h"
#include "zem/util/FixedString.h"

namespace c2dw {

bool isExistFile(const char* directory, const char* name) {
  return isExistPath(zem::util::FixedString<>::Format("%s/%s", directory, name).c_str());
}

bool isExistPath(const char* path) {
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  // The notice is switched back on afterwards, whatever it was before the call.
  files->setPopupNotify(false);
  const bool exists = files->isFileExist(path);
  files->setPopupNotify(true);
  return exists;
}

}  // namespace c2dw

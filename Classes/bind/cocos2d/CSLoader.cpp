/*
 * Exposes the engine's CSLoader singleton to scripts. CreateNode converts the script file name
 * with textOf before calling the static createNode and returns the loaded node.
 */
#include "2d/CCNode.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"

namespace bind::cocos2d {

void registerCSLoader(talavm::VMCore& vm) {
  using ::cocos2d::CSLoader;
  RawptrType<"Cocos2d.CSLoader", CSLoader> t(vm);
  t.function<"Cocos2d.CSLoader GetInstance()", &CSLoader::getInstance>();
  t.function<"Cocos2d.Node CreateNode(string)", [](const char* file) { return CSLoader::createNode(textOf(file)); }>();
}

}  // namespace bind::cocos2d

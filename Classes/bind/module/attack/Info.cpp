/*
 * Exposes the native attack-info struct to scripts as "Module.Attack.Info", mapping each script
 * field name to a byte offset inside the C++ struct.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/module/attack/Namespace.h"
#include "module/attack/Info.h"

namespace bind {

void registerModuleAttackInfo(talavm::VMCore& vm) {
  using ::module::attack::Info;
  // Each field is located by offsetof, so renaming or removing a member of Info needs its matching
  // line here changed too.
  StructType<"Module.Attack.Info", Info> t(vm);
  t.field("isAttack", offsetof(Info, isAttack));
  t.field("isHero", offsetof(Info, isHero));
  t.field("isExplosion", offsetof(Info, isExplosion));
  t.field("ignoreAttackCategoryBits", offsetof(Info, ignoreAttackCategoryBits));
  t.field("power", offsetof(Info, power));
}

}  // namespace bind

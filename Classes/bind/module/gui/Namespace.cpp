/*
 * Registers all five GUI widget wrapper types of the "Module.Gui" script namespace, one after
 * another.
 */
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGui(talavm::VMCore& vm) {
  registerModuleGuiSimpleButton(vm);
  registerModuleGuiSimpleListView(vm);
  registerModuleGuiSimplePageView(vm);
  registerModuleGuiSimpleScrollView(vm);
  registerModuleGuiTextField(vm);
}

}  // namespace bind

#pragma once

namespace talavm {
class VMCore;
}

// The "Module.Gui" script namespace: the GUI widget wrappers that scripts bind to layout widgets and poll.
namespace bind {

// "Module.Gui.SimpleButton", "SimpleListView", "SimplePageView", "SimpleScrollView", "TextField".
void registerModuleGui(talavm::VMCore& vm);

void registerModuleGuiSimpleButton(talavm::VMCore& vm);
void registerModuleGuiSimpleListView(talavm::VMCore& vm);
void registerModuleGuiSimplePageView(talavm::VMCore& vm);
void registerModuleGuiSimpleScrollView(talavm::VMCore& vm);
void registerModuleGuiTextField(talavm::VMCore& vm);

}  // namespace bind

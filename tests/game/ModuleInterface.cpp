// The "Module" and "Mapdata" script interfaces.
#include "ScriptInterface.h"

namespace gametest {

// Declarations with their result types, in registration order.
const Imports& moduleImports() {
  // Built once on the first call and kept for the program's life. Tests pick types by position,
  // with index 0 as the sensor and index 1 as "Module.Script", so reordering the entries breaks
  // those lookups. The declaration texts are compared whole, so spacing and the trailing "const"
  // count.
  static const Imports imports = {
      {"Module.Pedestal.PedestalSensor",
       {"void update()", "void addBody(const B2dw.Body)", "void removeBody(const B2dw.Body)",
        "void setStaticMode(bool)", "int pedestalId()const", "bool isOnPedestal()const",
        "bool isOnPedestalRaw()const", "bool isOnGround()const", "bool isContactOther()const",
        "bool isContactPedestal()const", "bool isAir()const", "void setEnableOnPedestal(bool)",
        "Module.Pedestal.PedestalSensor New()", "void Delete(Module.Pedestal.PedestalSensor)"}},
      {"Module.Script",
       {"void update()", "void setObj(object)", "void setCallback(object)", "void start(string)",
        "void start(string,string)", "void stop()", "void clear()", "bool isEnd()const",
        "void Delete(Module.Script)", "Module.Script New()"}},
  };
  // Each call hands back the same table, so callers may keep the reference.
  return imports;
}

// The 79 declarations of "Module.Gui", in registration order.
const Imports& guiImports() {
  // The total of 79 is 22 SimpleButton, 19 SimpleListView, 12 SimplePageView, 11 SimpleScrollView
  // and 15 TextField declarations. Each overload, such as the three "init" forms, counts as its
  // own entry. A test asserts the total, so adding or dropping a line here must be matched there.
  static const Imports imports = {
      {"Module.Gui.SimpleButton",
       {"void init(const Cocos2d.Node,string,string,bool)",
        "void init(const Cocos2d.Node,string,string)",
        "void init(const Cocos2d.Node,string)",
        "void update()",
        "void setTouchEnable(bool)",
        "void setTouchEnable(bool,bool)",
        "bool isTouchEnable()const",
        "bool isEnable()const",
        "void setEscapeEnable(bool)",
        "bool isTouched()const",
        "bool isTouchEnd()const",
        "void reset()",
        "void setVisibility(bool)",
        "Cocos2d.Vec2 getWorldPosition()const",
        "Cocos2d.Vec2 getWorldPosition(const ref Cocos2d.Vec2)const",
        "void setSeNone()",
        "void setSeSelect()",
        "void setSeSwitch()",
        "void setSeClose()",
        "void setSeReturn()",
        "Module.Gui.SimpleButton New()",
        "void Delete(Module.Gui.SimpleButton)"}},
      {"Module.Gui.SimpleListView",
       {"void init(const Cocos2d.Node,string)", "void update()", "void setAllTouchEnable(bool)",
        "void setTouchEnable(bool)", "bool isTouchEnable()const", "void setVisibility(bool)",
        "void jumpToItem(int)", "void scrollToItem(int)", "void scrollToItem(int,float)",
        "void setScrollBarEnabled(bool)", "void setCenterMagneticEnabled(bool)",
        "int getCurrentItemIndex()const", "int getItemNum()const", "void removeItem(int)",
        "bool isPressed()const", "Cocos2d.Vec2 getInnerContainerPosition()const",
        "Cocos2d.Vec2 getItemDestination(int)", "Module.Gui.SimpleListView New()",
        "void Delete(Module.Gui.SimpleListView)"}},
      {"Module.Gui.SimplePageView",
       {"void init(const Cocos2d.Node,string)", "void update()", "void setAllTouchEnable(bool)",
        "void setTouchEnable(bool)", "bool isTouchEnable()const", "void setVisibility(bool)",
        "void scrollToPage(int)", "int getCurrentPageIndex()const", "int getPageNum()const",
        "void removePageAtIndex(int)", "Module.Gui.SimplePageView New()",
        "void Delete(Module.Gui.SimplePageView)"}},
      {"Module.Gui.SimpleScrollView",
       {"void init(const Cocos2d.Node,string)", "void update()", "void setTouchEnable(bool)",
        "bool isTouchEnable()const", "void setVisibility(bool)", "void jumpToTop()", "bool isPressed()const",
        "bool isStable()const", "Cocos2d.Vec2 getInnerContainerPosition()const",
        "Module.Gui.SimpleScrollView New()", "void Delete(Module.Gui.SimpleScrollView)"}},
      {"Module.Gui.TextField",
       {"void init(const Cocos2d.Node,string,string)", "void init(const Cocos2d.Node,string)",
        "void update()", "void setTouchEnable(bool)", "bool isTouchEnable()const",
        "void setPlaceHolder(string,int,int,int,int)", "void clearText()", "void setText(string)",
        "void setTextColor(int,int,int,int)", "string text()const", "bool isImputted()const",
        "bool isInsertText()const", "void reset()", "Module.Gui.TextField New()",
        "void Delete(Module.Gui.TextField)"}},
  };
  // The same static table on every call; the type order here is the index order that callers use.
  return imports;
}

// Holds one type, so callers take index 0. Its vector results are written as "Zem.Vector2", unlike
// the "Cocos2d.Vec2" results of the Gui tables.
const Imports& mapdataImports() {
  // Static like the other tables, so it is built once and never copied per call.
  static const Imports imports = {
      {"Mapdata.PlacementData",
       {"void initialize(int,string)", "Zem.Vector2 startPos()const", "int count()const",
        "int actorKind(int)const", "Zem.Vector2 position(int)const", "float scale(int)const",
        "float radAngle(int)const", "bool isNeedGenerator()const", "bool isNeedCounter()const",
        "Mapdata.PlacementData New()", "void Delete(Mapdata.PlacementData)"}},
  };
  // Callers that pass the whole table, as the placement test does, register exactly this one type.
  return imports;
}

}  // namespace gametest

#include "SampleScenes.h"

#include <string>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/Script.h"

namespace sample {

namespace {

using talatest::ModuleDef;
using talatest::Script;
using namespace talavm;

constexpr std::uint8_t kKeep = Script::kKeep;
constexpr std::uint8_t kExportResult = talatest::kExport | talatest::kHasResult;

// One scene class "Scn.<name>.Scene" with the fields every sample scene keeps.
class SceneWriter {
public:
  explicit SceneWriter(const std::string& name) : cls_("Scn." + name + ".Scene") {
    module.addClass(cls_)
        .field("count", "int")
        .field("swiped", "int")
        .field("sys", "Scn.System")
        .field("layout", "Cocos2d.Node")
        .field("label", "Cocos2d.Node");
  }

  Script script() { return Script(module, pool_); }
  std::uint8_t member(const std::string& field) {
    return static_cast<std::uint8_t>(module.importName(cls_ + "." + field));
  }
  void define(const std::string& declaration, const Script& s, std::uint8_t registers, std::uint8_t flags) {
    module.classes[0].function(declaration, flags, s.code.code(), registers);
  }
  std::uint8_t kInt(std::int32_t v) { return pool_.kInt(v); }

  void create() {
    Script s = script();
    s.code.opBx(kOpNew, 0, static_cast<std::uint16_t>(module.importName(cls_)));
    s.ret();
    define(cls_ + " Create()", s, 1, kExportResult);
  }
  // onStart: keeps the system and shows the layout on the scene's layer. `more` adds to the code,
  // with this in R0, the system in R1 and the layer in R4.
  template <class More>
  void onStart(const std::string& layoutFile, More more) {
    Script s = script();
    s.code.op(kOpStore64Member, 0, 1, member("sys"));
    s.loadText(3, layoutFile);
    s.call(2, "Cocos2d.CSLoader", "Cocos2d.Node CreateNode(string)", {kKeep, 3});
    s.code.op(kOpStore64Member, 0, 2, member("layout"));
    s.call(4, "Scn.System", "Cocos2d.Layer root()", {kKeep, 1});
    s.call(6, "Cocos2d.Layer", "void addChild(Cocos2d.INode)", {4, 2});
    more(s);
    s.ret();
    define("void onStart(Scn.System)", s, 16, talatest::kExport);
  }
  void countUpdates() {
    Script s = script();
    s.code.op(kOpLoad32Member, 2, 0, member("count"));
    s.code.op(kOpAddInt, 2, 2, kInt(1));
    s.code.op(kOpStore32Member, 0, 2, member("count"));
    s.ret();
    define("void update(float)", s, 4, talatest::kExport);
  }
  // onEnd: removes what onStart made.
  void onEnd(bool withLabel) {
    Script s = script();
    s.loadBool(4, true);
    s.code.op(kOpLoad64Member, 3, 0, member("layout"));
    s.call(6, "Cocos2d.Node", "void removeFromParentAndCleanup(bool)", {3, 4});
    if (withLabel) {
      s.code.op(kOpLoad64Member, 3, 0, member("label"));
      s.call(6, "Cocos2d.Node", "void removeFromParentAndCleanup(bool)", {3, 4});
    }
    s.ret();
    define("void onEnd()", s, 10, talatest::kExport);
  }

  ModuleDef module;

private:
  std::string cls_;
  talatest::ConstantPool pool_{module.constants};
};

// Logo: its layout, with a marker that goes to each beginning touch, until a swipe; then "Title".
ModuleDef logo() {
  SceneWriter w("Logo");
  w.create();
  w.onStart("CS/Scene/Logo.csb", [](Script&) {});
  w.countUpdates();
  {
    // R0 this, R1 the touches: the marker goes to the first one.
    Script s = w.script();
    s.code.op(kOpLoad64Member, 2, 0, w.member("layout"));
    s.loadText(5, "Marker");
    s.call(3, "Cocos2d.Node", "Cocos2d.Node getChildByName(string)", {kKeep, 2, 5});
    s.alloc(6, "Cocos2d.Vec2");
    s.loadInt(9, 0);
    s.call(7, "C2dw.Touch", "Cocos2d.Vec2 getLocation(int)const", {6, 1, 9});
    s.call(10, "Cocos2d.Node", "void setPosition(const ref Cocos2d.Vec2)", {3, 7});
    s.code.opBx(kOpReleaseUpper, 0, static_cast<std::uint16_t>(w.module.importName("Cocos2d.Vec2")));
    s.ret();
    w.define("void onTouchBegan(C2dw.Touch)", s, 14, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 this, R1 direction
    s.loadInt(2, 1);
    s.code.op(kOpStore32Member, 0, 2, w.member("swiped"));
    s.ret();
    w.define("void onSwipe(int)", s, 3, talatest::kExport);
  }
  {
    Script s = w.script();  // R0 result, R1 this
    s.code.op(kOpLoad32Member, 2, 1, w.member("swiped"));
    s.code.op(kOpNeInt, 0, 2, w.kInt(0));
    s.ret();
    w.define("bool isEnd()", s, 3, kExportResult);
  }
  {
    Script s = w.script();  // R0 the caller's storage, R1 this
    s.loadText(4, "Title");
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult Create(string)", {0, 4});
    s.ret();
    w.define("Scn.TalaSceneResult result()", s, 6, kExportResult);
  }
  w.onEnd(false);
  return w.module;
}

// Title: its layout and a label; ends the application 45 frames later.
ModuleDef title() {
  SceneWriter w("Title");
  w.create();
  w.onStart("CS/Scene/Title.csb", [&](Script& s) {
    s.loadText(9, "TITLE");
    s.loadText(10, "fonts/DejaVuSans.ttf");
    s.loadFloat(11, 96.0f);
    s.call(8, "Cocos2d.Label", "Cocos2d.Label CreateWithTTF(string,string,float)", {kKeep, 9, 10, 11});
    s.code.op(kOpStore64Member, 0, 8, w.member("label"));
    s.loadFloat(13, 200.0f);
    s.loadFloat(14, 600.0f);
    s.call(12, "Cocos2d.Node", "void setPosition(float,float)", {8, 13, 14});
    s.call(12, "Cocos2d.Layer", "void addChild(Cocos2d.INode)", {4, 8});
  });
  w.countUpdates();
  {
    Script s = w.script();  // R0 result, R1 this
    s.code.op(kOpLoad32Member, 2, 1, w.member("count"));
    s.code.op(kOpLeInt, 0, w.kInt(45), 2);
    s.ret();
    w.define("bool isEnd()", s, 3, kExportResult);
  }
  {
    Script s = w.script();
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult ApplicationEnd()", {0});
    s.ret();
    w.define("Scn.TalaSceneResult result()", s, 4, kExportResult);
  }
  w.onEnd(true);
  return w.module;
}

}  // namespace

std::vector<std::uint8_t> sceneArchive() { return talatest::archiveOf({logo(), title()}); }

}  // namespace sample

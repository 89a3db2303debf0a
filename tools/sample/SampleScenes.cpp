#include "SampleScenes.h"

#include <string>

#include "SampleLayouts.h"
#include "SampleStage.h"
#include "SceneWriter.h"
#include "support/archive/ArchiveWriter.h"
#include "support/archive/Script.h"

namespace sample {

namespace {

using namespace talavm;

// Logo: its layout and music, with a marker that goes to each beginning touch with a sound; a swipe
// brings the move wipe in, and when it is in, "Title".
ModuleDef logo() {
  SceneWriter w("Logo");
  w.create();
  w.onStart("CS/Scene/Logo.csb", [&](Script& s) {
    s.call(6, "Snd.BgmHandle", "Snd.BgmHandle New()", {kKeep});
    s.code.op(kOpStore64Member, 0, 6, w.member("bgm"));
    s.loadText(9, "sound/Logo");
    s.loadBool(10, true);
    s.call(7, "Snd.BgmHandle", "void play(string,bool)", {6, 9, 10});
    s.call(11, "Snd.SeHandle", "Snd.SeHandle New()", {kKeep});
    s.code.op(kOpStore64Member, 0, 11, w.member("se"));
  });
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
    s.code.op(kOpLoad64Member, 12, 0, w.member("se"));
    s.loadText(13, "Touch");
    s.loadBool(14, false);
    s.call(15, "Snd.SeHandle", "void play(string,bool)", {12, 13, 14});
    s.ret();
    w.define("void onTouchBegan(C2dw.Touch)", s, 20, talatest::kExport);
  }
  {
    // R0 this, R1 direction: the move wipe comes in.
    Script s = w.script();
    s.loadInt(2, 1);
    s.code.op(kOpStore32Member, 0, 2, w.member("swiped"));
    s.code.op(kOpLoad64Member, 3, 0, w.member("sys"));
    s.call(4, "Scn.System", "Wipe.Manager wipe()", {kKeep, 3});
    s.loadInt(7, 0);
    s.call(6, "Wipe.Manager", "void wipeIn(int)", {4, 7});
    s.ret();
    w.define("void onSwipe(int)", s, 10, talatest::kExport);
  }
  {
    // R0 result, R1 this: ended once the wipe-in after a swipe has ended.
    Script s = w.script();
    talatest::CodeBuilder::Label done = s.code.label();
    s.loadBool(0, false);
    s.code.op(kOpLoad32Member, 2, 1, w.member("swiped"));
    s.code.op(kOpNeInt, 5, 2, w.kInt(0));
    s.code.jump(kOpJumpIfNot, 5, done);
    s.code.op(kOpLoad64Member, 3, 1, w.member("sys"));
    s.call(6, "Scn.System", "Wipe.Manager wipe()", {kKeep, 3});
    s.call(7, "Wipe.Manager", "bool isWipeInEnd()const", {kKeep, 6});
    s.move(0, 7);
    s.code.bind(done);
    s.ret();
    w.define("bool isEnd()", s, 10, kExportResult);
  }
  {
    Script s = w.script();  // R0 the caller's storage, R1 this
    s.loadText(4, "Title");
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult Create(string)", {0, 4});
    s.ret();
    w.define("Scn.TalaSceneResult result()", s, 6, kExportResult);
  }
  w.onEnd([&](Script& s) {
    w.deleteField(s, "bgm", "Snd.BgmHandle");
    w.deleteField(s, "se", "Snd.SeHandle");
  });
  return w.module;
}

// Title: wipes out, shows its layout and the message table's title, counts a start and saves; goes to
// "Stage" once its start button is let go on, else ends the application 45 frames later.
ModuleDef title() {
  SceneWriter w("Title");
  w.field("start", "Module.Gui.SimpleButton").field("go", "int");
  constexpr std::uint8_t W = 32;  // call window of the button's code
  const std::string button = "Module.Gui.SimpleButton";
  w.create();
  w.onStartInLanguage("CS/Scene", "Title.csb", [&](Script& s) {
    // The wipe of the last scene goes out.
    s.call(8, "Scn.System", "Wipe.Manager wipe()", {kKeep, 1});
    s.call(9, "Wipe.Manager", "void wipeOut()", {8});
    // The label's text from the message table.
    s.call(10, "Msg.Message", "Msg.Message New()", {kKeep});
    s.code.op(kOpStore64Member, 0, 10, w.member("msg"));
    s.loadText(13, "Title");
    s.call(11, "Msg.Message", "string getString(string)", {kKeep, 10, 13});
    s.loadText(14, kFont);
    s.loadFloat(15, 96.0f);
    s.call(16, "Cocos2d.Label", "Cocos2d.Label CreateWithTTF(string,string,float)", {kKeep, 11, 14, 15});
    s.code.op(kOpStore64Member, 0, 16, w.member("label"));
    s.loadFloat(21, 200.0f);
    s.loadFloat(22, 600.0f);
    s.call(20, "Cocos2d.Node", "void setPosition(float,float)", {16, 21, 22});
    s.call(23, "Cocos2d.Layer", "void addChild(Cocos2d.INode)", {4, 16});
    // One more start counted, and saved.
    s.call(25, "Scn.System", "Save.Manager save()", {kKeep, 1});
    s.loadInt(28, 1);
    s.call(26, "Save.Manager", "void addStackCount(int)", {25, 28});
    s.call(29, "Save.Manager", "void save()", {25});
    // The start button.
    s.call(W, button, button + " New()", {kKeep});
    s.move(30, W);
    s.code.op(kOpStore64Member, 0, 30, w.member("start"));
    s.loadText(31, "Start");
    s.call(W, button, "void init(const Cocos2d.Node,string)", {30, 2, 31});
  });
  w.update([&](Script& s) { w.latchPress(s, "start", "go", W); });
  {
    Script s = w.script();  // R0 result, R1 this
    s.code.op(kOpLoad32Member, 2, 1, w.member("count"));
    s.code.op(kOpLeInt, 0, w.kInt(45), 2);
    s.code.op(kOpLoad32Member, 2, 1, w.member("go"));
    s.code.op(kOpOr, 0, 0, 2);
    s.ret();
    w.define("bool isEnd()", s, 3, kExportResult);
  }
  {
    Script s = w.script();  // R0 the caller's storage, R1 this
    auto end = s.code.label();
    s.code.op(kOpLoad32Member, 2, 1, w.member("go"));
    s.code.jump(kOpJumpIfNot, 2, end);
    s.loadText(4, "Stage");
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult Create(string)", {0, 4});
    s.ret();
    s.code.bind(end);
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult ApplicationEnd()", {0});
    s.ret();
    w.define("Scn.TalaSceneResult result()", s, 6, kExportResult);
  }
  w.onEnd([&](Script& s) {
    w.deleteField(s, "csNode", "C2dw.CSNode");
    w.deleteField(s, "start", button);
    s.loadBool(4, true);
    s.code.op(kOpLoad64Member, 3, 0, w.member("label"));
    s.call(6, "Cocos2d.Node", "void removeFromParentAndCleanup(bool)", {3, 4});
    w.deleteField(s, "msg", "Msg.Message");
  });
  return w.module;
}

}  // namespace

std::vector<std::uint8_t> sceneArchive() { return talatest::archiveOf({logo(), title(), stage()}); }

}  // namespace sample

/*
 * Generates, for each SceneDef, a script module holding one scene class and the exported methods
 * its flags ask for, then packs all modules into one archive. SceneModule owns the module and its
 * constant pool. Each method body is written through its own Script, which shares that pool, and
 * define attaches the finished code with its register count. Bodies follow the register layout
 * noted above each, with call windows placed past the registers the body still needs. In
 * sceneArchive, build runs once per SceneModule, after construction has added the class and its
 * fields.
 */
#include "support/archive/SceneArchive.h"

#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "support/archive/Script.h"

namespace talatest {

namespace {

using talatest::ClassDef;
using talatest::CodeBuilder;
using talatest::ConstantPool;
using talatest::ModuleDef;
using talatest::Script;
using namespace talavm;

// Window slot marker for call(): the slot is left untouched, as for a result slot.
constexpr std::uint8_t kKeep = Script::kKeep;
// Flags for exported methods that hand back a value.
constexpr std::uint8_t kExportResult = talatest::kExport | talatest::kHasResult;

struct SceneModule {
  // The fields hold what update counts and shows: count (updates run), background (updates that
  // saw the background flag), sys (the system from onStart) and touch (the kept touches).
  explicit SceneModule(const SceneDef& def) : scene(def), cls("Scn." + def.name + ".Scene") {
    module.addClass(cls)
        .field("count", "int")
        .field("background", "int")
        .field("sys", "Scn.System")
        .field("touch", "C2dw.Touch");
    // The fiber fields are added only when the scene waits, after the others, so the fiber code
    // has members to store into.
    if (def.waitFrames) module.classes[0].field("fiber", "Tala.Fiber").field("resumedAt", "int");
  }

  Script script() { return Script(module, pool); }
  // The member's import index, narrowed to a byte because it goes in the C operand of a member
  // load or store.
  std::uint8_t member(const std::string& field) {
    return static_cast<std::uint8_t>(module.importName(cls + "." + field));
  }
  void define(const std::string& declaration, const Script& s, std::uint8_t registers, std::uint8_t flags) {
    // registers sets the frame size, which has to cover every register and call-window slot the
    // body uses.
    module.classes[0].function(declaration, flags, s.code.code(), registers);
  }

  // R[at] = the attached layer, with the system in R[at + 1].
  void loadLayer(Script& s, std::uint8_t self, std::uint8_t at) {
    // Window at: slot 0 is kept for the result and slot 1 receives the system, so R[at] ends as
    // the root layer while R[at + 1] still holds the system.
    s.code.op(kOpLoad64Member, at + 1, self, member("sys"));
    s.call(at, "Scn.System", "Cocos2d.Layer root()", {kKeep, static_cast<std::uint8_t>(at + 1)});
  }

  void build() {
    if (scene.create) {
      Script s = script();
      // R0 receives a new instance of the scene class, which Create hands back.
      s.code.opBx(kOpNew, 0, static_cast<std::uint16_t>(module.importName(cls)));
      s.ret();
      define(cls + " Create()", s, 1, kExportResult);
    }
    if (scene.protocol) {
      Script start = script();
      // R0 this, R1 the system passed in, kept in sys for every later layer lookup.
      start.code.op(kOpStore64Member, 0, 1, member("sys"));
      if (scene.waitFrames) {
        // R2 = "Tala.Fiber Generic(register)" over this class, bound to this.
        start.code.op(kOpLoadNull, 2);
        start.code.opBx(kOpLoadType, 3, static_cast<std::uint16_t>(module.importName(cls)));
        start.code.opBx(kOpSizeOf, 4, static_cast<std::uint16_t>(module.importName(cls)));
        // Window 2: the three kept slots already hold null, the type and the size, and slot 3 (R5)
        // receives this.
        start.call(2, "Tala.Fiber", "Tala.Fiber Generic(register)", {kKeep, kKeep, kKeep, 0});
        start.code.op(kOpStore64Member, 0, 2, member("fiber"));
        // R0 this: wait, then note the update count.
        Script proc = script();
        // After the wait, proc copies count into resumedAt, so update can show the update in which
        // the fiber came back.
        proc.loadInt(1, *scene.waitFrames);
        proc.code.op(kOpWait, 1);
        proc.code.op(kOpLoad32Member, 2, 0, member("count"));
        proc.code.op(kOpStore32Member, 0, 2, member("resumedAt"));
        proc.ret();
        define("void proc()", proc, 3, talatest::kExport);
      }
      start.ret();
      define("void onStart(Scn.System)", start, 6, talatest::kExport);
      Script end = script();
      end.ret();
      define("void onEnd()", end, 1, talatest::kExport);
      // Each of the four touch handlers is an empty method, except onTouchBegan when keepTouch is
      // set.
      for (const char* touch : {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"}) {
        Script t = script();
        if (scene.keepTouch && std::string(touch) == "onTouchBegan") {
          // R0 this, R1 the touches.
          t.code.op(kOpStore64Member, 0, 1, member("touch"));
          t.call(2, "C2dw.Touch", "int count()const", {kKeep, 1});
          t.code.op(kOpIntToFloat, 3, 2);
          loadLayer(t, 0, 4);
          // Window 6 gets the layer in R6 and the touch count as a float in R7.
          t.call(6, "Cocos2d.Node", "void setPositionZ(float)", {4, 3});
          t.ret();
          define(std::string("void ") + touch + "(C2dw.Touch)", t, 10, talatest::kExport);
          continue;
        }
        t.ret();
        define(std::string("void ") + touch + "(C2dw.Touch)", t, 2, talatest::kExport);
      }
      // R0 this, R1 direction.
      Script swipe = script();
      loadLayer(swipe, 0, 2);
      // R2 layer, R3 system; the direction becomes a float in R4 and is shown as skew Y.
      swipe.code.op(kOpIntToFloat, 4, 1);
      swipe.call(6, "Cocos2d.Node", "void setSkewY(float)", {2, 4});
      swipe.ret();
      define("void onSwipe(int)", swipe, 10, talatest::kExport);
    }
    // update is defined for every scene, whatever the flags.
    buildUpdate();
    if (scene.endAfter) {
      // R0 result, R1 this.
      Script s = script();
      s.code.op(kOpLoad32Member, 2, 1, member("count"));
      // R0 = endAfter <= count, with endAfter as a pool constant in B; for endAfter 3, isEnd first
      // answers true after the third update.
      s.code.op(kOpLeInt, 0, pool.kInt(*scene.endAfter), 2);
      s.ret();
      define("bool isEnd()", s, 3, kExportResult);
    }
    if (scene.next || scene.applicationEnd) {
      // R0 the caller's storage, R1 this.
      Script s = script();
      // applicationEnd wins when both it and next are set.
      if (scene.applicationEnd) {
        // Window 2 slot 0 gets R0, the caller's storage for the result.
        s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult ApplicationEnd()", {0});
      } else {
        s.loadText(4, *scene.next);
        s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult Create(string)", {0, 4});
      }
      s.ret();
      define("Scn.TalaSceneResult result()", s, 6, kExportResult);
    }
  }

  // R0 this, R1 dt.
  void buildUpdate() {
    Script s = script();
    if (scene.failInUpdate) {
      // frameRate is called with a null receiver in R3, so the method fails before count changes.
      s.loadNull(3);
      s.call(2, "Scn.System", "float frameRate()const", {kKeep, 3});
      s.ret();
      define("void update(float)", s, 6, talatest::kExport);
      return;
    }
    s.code.op(kOpLoad32Member, 2, 0, member("count"));
    // count + 1 with 1 as a pool constant in C; the new count stays in R2 for the rotation below.
    s.code.op(kOpAddInt, 2, 2, pool.kInt(1));
    s.code.op(kOpStore32Member, 0, 2, member("count"));
    if (!scene.protocol) {
      // Without "onStart" the scene has no system to show anything on.
      s.ret();
      define("void update(float)", s, 4, talatest::kExport);
      return;
    }
    loadLayer(s, 0, 4);  // R4 layer, R5 system
    s.code.op(kOpIntToFloat, 8, 2);
    s.call(10, "Cocos2d.Node", "void setRotation(float)", {4, 8});
    // Window 10 gets the layer and R1 dt, so scale shows the last dt.
    s.call(10, "Cocos2d.Node", "void setScale(float)", {4, 1});
    s.call(12, "Scn.System", "bool isBackground()const", {kKeep, 5});
    CodeBuilder::Label counted = s.code.label();
    // When isBackground answered false, the increment of background is skipped.
    s.code.jump(kOpJumpIfNot, 12, counted);
    s.code.op(kOpLoad32Member, 6, 0, member("background"));
    s.code.op(kOpAddInt, 6, 6, pool.kInt(1));
    s.code.op(kOpStore32Member, 0, 6, member("background"));
    s.code.bind(counted);
    // background is reloaded after the label because on the skipped path R6 was never loaded.
    s.code.op(kOpLoad32Member, 6, 0, member("background"));
    s.code.op(kOpIntToFloat, 9, 6);
    s.call(10, "Cocos2d.Node", "void setSkewX(float)", {4, 9});
    if (scene.waitFrames) {
      s.code.op(kOpLoad64Member, 6, 0, member("fiber"));
      // The resume result lands in R12 and is not read.
      s.call(12, "Tala.Fiber", "bool resume()", {kKeep, 6});
      s.code.op(kOpLoad32Member, 6, 0, member("resumedAt"));
      s.code.op(kOpIntToFloat, 9, 6);
      s.call(10, "Cocos2d.Node", "void setPositionZ(float)", {4, 9});
    }
    if (scene.keepTouch) {
      CodeBuilder::Label none = s.code.label();
      s.code.op(kOpLoad64Member, 6, 0, member("touch"));
      s.loadNull(14);
      // R7 = touch != null; while no touch is kept, the skew Y call is skipped.
      s.code.op(kOpNeRef, 7, 6, 14);
      s.code.jump(kOpJumpIfNot, 7, none);
      s.call(12, "C2dw.Touch", "int count()const", {kKeep, 6});
      s.code.op(kOpIntToFloat, 9, 12);
      s.call(10, "Cocos2d.Node", "void setSkewY(float)", {4, 9});
      s.code.bind(none);
    }
    s.ret();
    // 16 registers cover R14 and the window at 12 with its slot in R13.
    define("void update(float)", s, 16, talatest::kExport);
  }

  const SceneDef& scene;
  std::string cls;
  ModuleDef module;
  // Declared after module, so module.constants already exists when the pool binds to it.
  ConstantPool pool{module.constants};
};

}  // namespace

std::vector<std::uint8_t> sceneArchive(const std::vector<SceneDef>& scenes) {
  std::vector<ModuleDef> modules;
  for (const SceneDef& def : scenes) {
    // m holds a reference to def, which stays valid as long as scenes does.
    SceneModule m(def);
    m.build();
    // The module is copied out before m goes out of scope.
    modules.push_back(m.module);
  }
  return talatest::archiveOf(modules);
}

}  // namespace talatest

#pragma once

// Writes one sample scene class as compiled archives hold it.

#include <cstdint>
#include <string>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/Script.h"

namespace sample {

using talatest::ModuleDef;
using talatest::Script;

inline constexpr std::uint8_t kKeep = Script::kKeep;
inline constexpr std::uint8_t kExportResult = talatest::kExport | talatest::kHasResult;
// Registers of onStart and onEnd.
inline constexpr std::uint8_t kSceneRegisters = 40;

// One scene class "Scn.<name>.Scene" with the fields every sample scene keeps.
class SceneWriter {
public:
  explicit SceneWriter(const std::string& name) : cls_("Scn." + name + ".Scene") {
    module.addClass(cls_)
        .field("count", "int")
        .field("swiped", "int")
        .field("sys", "Scn.System")
        .field("layout", "Cocos2d.Node")
        .field("label", "Cocos2d.Node")
        .field("bgm", "Snd.BgmHandle")
        .field("se", "Snd.SeHandle")
        .field("msg", "Msg.Message");
  }

  // A field beside the common ones.
  SceneWriter& field(const std::string& name, const std::string& type) {
    module.classes[0].field(name, type);
    return *this;
  }
  Script script() { return Script(module, pool_); }
  std::uint8_t member(const std::string& field) {
    return static_cast<std::uint8_t>(module.importName(cls_ + "." + field));
  }
  // The member slot of a field of another class or registered struct ("Type.field").
  std::uint8_t memberOf(const std::string& typeField) {
    return static_cast<std::uint8_t>(module.importName(typeField));
  }
  std::uint16_t type(const std::string& name) { return static_cast<std::uint16_t>(module.importName(name)); }
  void define(const std::string& declaration, const Script& s, std::uint8_t registers, std::uint8_t flags) {
    module.classes[0].function(declaration, flags, s.code.code(), registers);
  }
  // A function of another class of the module (added with module.addClass).
  void defineIn(const std::string& cls, const std::string& declaration, const Script& s, std::uint8_t registers,
                std::uint8_t flags) {
    for (talatest::ClassDef& c : module.classes)
      if (c.name == cls) c.function(declaration, flags, s.code.code(), registers);
  }
  std::uint8_t kInt(std::int32_t v) { return pool_.kInt(v); }

  void create() {
    Script s = script();
    s.code.opBx(talavm::kOpNew, 0, type(cls_));
    s.ret();
    define(cls_ + " Create()", s, 1, kExportResult);
  }
  // onStart: keeps the system and shows the layout on the scene's layer. `more` adds to the code,
  // with this in R0, the system in R1, the layout in R2 and the layer in R4.
  template <class More>
  void onStart(const std::string& layoutFile, More more, std::uint8_t registers = kSceneRegisters) {
    onStartWith(
        [&](Script& s) {
          s.loadText(3, layoutFile);
          s.call(2, "Cocos2d.CSLoader", "Cocos2d.Node CreateNode(string)", {kKeep, 3});
        },
        more, registers);
  }
  // onStart with the layout in the save's language where it has a variant ("<directory>/FR_<file>"),
  // loaded by a C2dw.CSNode kept in the field "csNode", which onEnd's code must delete.
  template <class More>
  void onStartInLanguage(const std::string& directory, const std::string& file, More more,
                         std::uint8_t registers = kSceneRegisters) {
    field("csNode", "C2dw.CSNode");
    onStartWith(
        [&](Script& s) {
          s.call(5, "C2dw.CSNode", "C2dw.CSNode New()", {kKeep});
          s.code.op(talavm::kOpStore64Member, 0, 5, member("csNode"));
          s.loadText(7, directory);
          s.loadText(8, file);
          s.call(10, "C2dw.CSNode", "void init(string,string)", {5, 7, 8});
          s.call(2, "C2dw.CSNode", "Cocos2d.Node root()", {kKeep, 5});
        },
        more, registers);
  }
  // onStart whose `load` code leaves the layout's root node in R2.
  template <class Load, class More>
  void onStartWith(Load load, More more, std::uint8_t registers) {
    Script s = script();
    s.code.op(talavm::kOpStore64Member, 0, 1, member("sys"));
    load(s);
    s.code.op(talavm::kOpStore64Member, 0, 2, member("layout"));
    s.call(4, "Scn.System", "Cocos2d.Layer root()", {kKeep, 1});
    s.call(6, "Cocos2d.Layer", "void addChild(Cocos2d.INode)", {4, 2});
    more(s);
    s.ret();
    define("void onStart(Scn.System)", s, registers, talatest::kExport);
  }
  // update(float) counting the updates in "count"; `more` adds to the code, with this in R0.
  template <class More>
  void update(More more, std::uint8_t registers = kSceneRegisters) {
    Script s = script();
    s.code.op(talavm::kOpLoad32Member, 2, 0, member("count"));
    s.code.op(talavm::kOpAddInt, 2, 2, kInt(1));
    s.code.op(talavm::kOpStore32Member, 0, 2, member("count"));
    more(s);
    s.ret();
    define("void update(float)", s, registers, talatest::kExport);
  }
  void countUpdates() {
    update([](Script&) {});
  }
  // onEnd: `more` deletes what the scene made, with this in R0; then the layout leaves the layer.
  template <class More>
  void onEnd(More more, std::uint8_t registers = kSceneRegisters) {
    Script s = script();
    more(s);
    s.loadBool(4, true);
    s.code.op(talavm::kOpLoad64Member, 3, 0, member("layout"));
    s.call(6, "Cocos2d.Node", "void removeFromParentAndCleanup(bool)", {3, 4});
    s.ret();
    define("void onEnd()", s, registers, talatest::kExport);
  }
  // Code that deletes the object in the field `name` of class `cls`; R3 and the window at R6 used.
  void deleteField(Script& s, const std::string& name, const std::string& cls) {
    s.code.op(talavm::kOpLoad64Member, 3, 0, member(name));
    s.call(6, cls, "void Delete(" + cls + ")", {3});
  }

  // Code that ORs a completed press (or the back key) of the button in the field `button` into the int
  // field `flag`, then updates the button, whose update clears the press. R3, R4 and the window at `w`
  // used; a bool result fills only the low byte, so the window's slot is cleared first.
  void latchPress(Script& s, const std::string& button, const std::string& flag, std::uint8_t w) {
    const std::string cls = "Module.Gui.SimpleButton";
    s.code.op(talavm::kOpLoad64Member, 3, 0, member(button));
    s.loadBool(w, false).call(w, cls, "bool isTouchEnd()const", {kKeep, 3});
    s.code.op(talavm::kOpLoad32Member, 4, 0, member(flag));
    s.code.op(talavm::kOpOr, 4, 4, w);
    s.code.op(talavm::kOpStore32Member, 0, 4, member(flag));
    s.call(w, cls, "void update()", {3});
  }

  ModuleDef module;

private:
  std::string cls_;
  talatest::ConstantPool pool_{module.constants};
};

}  // namespace sample

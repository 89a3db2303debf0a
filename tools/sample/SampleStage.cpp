#include "SampleStage.h"

#include "SceneWriter.h"
#include "StageActors.h"
#include "StageGeometry.h"
#include "StageWidgets.h"

namespace sample {

namespace {

using namespace talavm;
using namespace stagemap;

constexpr std::uint8_t W = 40;  // call windows start here
const std::string kButton = "Module.Gui.SimpleButton";
const std::string kBody = "B2dw.Body";
const std::string kManager = "B2dw.Manager";
const std::string kVector = "Zem.Vector2";
const std::string kPlacement = "Mapdata.PlacementData";
const std::string kSensor = "Module.Pedestal.PedestalSensor";
const std::string kChara = "NObj.SChara";
const std::string kUpdater = "NObj.CharaUpdater";
const std::string kScript = "Module.Script";
const std::string kNode = "Cocos2d.Node";

// Registers of onStart's own code, below the widgets' (R8 up) only while the hooks are not running.
enum : std::uint8_t {
  kLayout = 2,
  kBodyR = 7,
  kBodyInfo = 8,
  kShapeInfo = 9,
  kPos = 10,     // a vector, R11 and R12 its temporaries
  kSize = 13,    // a vector, R14 and R15
  kCentre = 16,  // a vector, R17 and R18
  kContactInfo = 19,
  kIndex = 20,
  kCount = 21,
  kKind = 22,
  kTest = 23,
  kPlacementR = 24,
  kText = 25,
  kName = 26,
  kOutlineSize = 27,
  kCustom = 30,
  kCharaR = 31,
  kState = 32,
};

void vector(Script& s, std::uint8_t r, float x, float y) {
  s.loadFloat(r + 1, x).loadFloat(r + 2, y).call(W, kVector, "void this(float,float)",
                                                 {r, std::uint8_t(r + 1), std::uint8_t(r + 2)});
}

// How a body gets its shape.
enum class Outline { Box, FromList };

// A body at the vector in kPos (angle from kBodyInfo), kept in the scene field `field`, moved or fixed,
// with a box shape of `box`'s size or the outline "Prop" of the body property list, its node the
// layout's `node`; it is left in kBodyR.
void makeBody(SceneWriter& w, Script& s, const std::string& field, bool dynamic, const Box& box, Outline outline,
              const std::string& node) {
  s.call(W, kBody, kBody + " New()", {kKeep}).move(kBodyR, W);
  s.code.op(kOpStore64Member, 0, kBodyR, w.member(field));
  s.call(W, kBody,
         std::string(dynamic ? "void initForDynamicObject" : "void initForStaticObject") +
             "(const ref Zem.Vector2,const ref B2dw.BodyInfo)",
         {kBodyR, kPos, kBodyInfo});
  if (outline == Outline::Box) {
    vector(s, kSize, box.width / kPixelsPerMetre, box.height / kPixelsPerMetre);
    s.call(W, kBody, "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
           {kBodyR, kSize, kCentre, kShapeInfo});
  } else {
    s.loadText(kText, "physics/Stage.plist").loadText(kName, "Prop");
    s.call(W, kBody, "int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,string)",
           {kKeep, kBodyR, kText, kOutlineSize, kName});
  }
  // Bodies join the simulation once enabled.
  s.loadBool(kTest, true).call(W, kBody, "void setEnableUpdate(bool)", {kBodyR, kTest});
  s.loadText(kText, node).call(W, kNode, "Cocos2d.Node getChildByName(string)", {kKeep, kLayout, kText});
  s.call(W + 4, kBody, "void setNode(Cocos2d.INode)", {kBodyR, W});
}

// Standing actors do not tip over.
void keepUpright(Script& s) {
  s.loadBool(kTest, true).call(W, kBody, "void setFixedRotation(bool)", {kBodyR, kTest});
}

// The world, its floor, and a body for each placement of the placement layout (stage group 3): the
// pedestal, the box and the prop, the two npcs' bodies, and the hero's at the start position.
void startWorld(SceneWriter& w, Script& s) {
  s.call(W, kManager, kManager + " New()", {kKeep});
  s.code.op(kOpStore64Member, 0, W, w.member("world"));
  s.alloc(kBodyInfo, "B2dw.BodyInfo")
      .alloc(kShapeInfo, "B2dw.ShapeInfo")
      .alloc(kPos, kVector)
      .alloc(kSize, kVector)
      .alloc(kCentre, kVector)
      .alloc(kContactInfo, "B2dw.ContactInfo")
      .alloc(kOutlineSize, "Cocos2d.Size");
  s.loadInt(kTest, 1);  // category 1: bodies of category 0 touch nothing
  s.code.op(kOpStore32Member, kBodyInfo, kTest, w.memberOf("B2dw.BodyInfo.categoryBit"));
  s.loadFloat(kTest, 0.5f);
  s.code.op(kOpStore32Member, kShapeInfo, kTest, w.memberOf("B2dw.ShapeInfo.friction"));
  s.loadFloat(kTest, 1.0f);
  s.code.op(kOpStore32Member, kShapeInfo, kTest, w.memberOf("B2dw.ShapeInfo.mass"));
  vector(s, kCentre, 0.0f, 0.0f);  // shape centres

  vector(s, kPos, kFloor.x / kPixelsPerMetre, kFloor.y / kPixelsPerMetre);
  makeBody(w, s, "floor", false, kFloor, Outline::Box, "Floor");

  s.call(W, kPlacement, kPlacement + " New()", {kKeep}).move(kPlacementR, W);
  s.code.op(kOpStore64Member, 0, kPlacementR, w.member("placement"));
  s.loadInt(kTest, 3).loadText(kText, "CS/Stage/Placement.csb");
  s.call(W, kPlacement, "void initialize(int,string)", {kPlacementR, kTest, kText});

  // for (i = 0; i < count(); ++i): a body by the kind of placement i, at its position and angle.
  s.loadInt(kIndex, 0);
  s.call(W, kPlacement, "int count()const", {kKeep, kPlacementR}).move(kCount, W);
  const auto loop = s.code.label();
  const auto next = s.code.label();
  const auto done = s.code.label();
  s.code.bind(loop);
  s.code.op(kOpLtInt, kTest, kIndex, kCount);
  s.code.jump(kOpJumpIfNot, kTest, done);
  s.call(W, kPlacement, "int actorKind(int)const", {kKeep, kPlacementR, kIndex}).move(kKind, W);
  s.call(W, kPlacement, "Zem.Vector2 position(int)const", {kPos, kPlacementR, kIndex});
  s.call(W, kPlacement, "float radAngle(int)const", {kKeep, kPlacementR, kIndex});
  s.code.op(kOpStore32Member, kBodyInfo, W, w.memberOf("B2dw.BodyInfo.angle"));
  struct Kind {
    int kind;
    std::string field;
    bool dynamic;
    Box box;
    Outline outline;
    std::string node;
  };
  const Kind kinds[] = {
      {17, "pedestal", false, kPedestal, Outline::Box, "Pedestal"},     // "Pedestal00_"
      {1300, "box", true, kSensorBox, Outline::Box, "Box"},            // "Prop00_"
      {1301, "prop", true, kProp, Outline::FromList, "Prop"},          // "Prop01_"
      {2014, "clientBody", true, kClient, Outline::Box, "ClientNpc"},  // "Client_"
      {2015, "extraBody", true, kExtra, Outline::Box, "ExtraNpc"},     // "Extra00_"
  };
  for (const Kind& k : kinds) {
    const auto other = s.code.label();
    s.loadInt(kTest, k.kind);
    s.code.op(kOpEqInt, kTest, kKind, kTest);
    s.code.jump(kOpJumpIfNot, kTest, other);
    makeBody(w, s, k.field, k.dynamic, k.box, k.outline, k.node);
    if (k.kind == 17) {
      s.loadInt(kTest, kPedestalId);
      s.call(W, "B2dw.ContactInfo", "void initPedestalInfo(int)", {kContactInfo, kTest});
      s.call(W, kBody, "void setContactInfo(const ref B2dw.ContactInfo)const", {kBodyR, kContactInfo});
    }
    if (k.kind >= 2000) keepUpright(s);
    s.code.jump(kOpJump, 0, next);
    s.code.bind(other);
  }
  s.code.bind(next);
  s.code.op(kOpIncInt, kIndex);
  s.code.jump(kOpJump, 0, loop);
  s.code.bind(done);

  s.call(W, kPlacement, "Zem.Vector2 startPos()const", {kPos, kPlacementR});
  // The hero slides without friction, so that its walk keeps its speed.
  s.loadFloat(kTest, 0.0f);
  s.code.op(kOpStore32Member, kBodyInfo, kTest, w.memberOf("B2dw.BodyInfo.angle"));
  s.code.op(kOpStore32Member, kShapeInfo, kTest, w.memberOf("B2dw.ShapeInfo.friction"));
  makeBody(w, s, "heroBody", true, kHeroStart, Outline::Box, "Hero");
  keepUpright(s);

  for (const char* type :
       {"Cocos2d.Size", "B2dw.ContactInfo", "Zem.Vector2", "Zem.Vector2", "Zem.Vector2", "B2dw.ShapeInfo", "B2dw.BodyInfo"})
    s.code.opBx(kOpReleaseUpper, 0, w.type(type));
}

// A character with a new custom object of `customClass` (kept in `customField`, its "body" the scene's
// `bodyField`), in the idle state, added to the updater by `add`; the custom object is left in kCustom,
// the character in kCharaR.
void makeActor(SceneWriter& w, Script& s, const std::string& charaField, const std::string& customClass,
               const std::string& customField, const std::string& bodyField, const std::string& add) {
  s.code.opBx(kOpNew, kCustom, w.type(customClass));
  s.code.op(kOpStore64Member, 0, kCustom, w.member(customField));
  s.code.op(kOpLoad64Member, kTest, 0, w.member(bodyField));
  s.code.op(kOpStore64Member, kCustom, kTest, w.memberOf(customClass + ".body"));
  s.call(W, kChara, kChara + " New()", {kKeep}).move(kCharaR, W);
  s.code.op(kOpStore64Member, 0, kCharaR, w.member(charaField));
  s.call(W, kChara, "void setCustom(object)", {kCharaR, kCustom});
  s.alloc(kState, kIdleState);
  s.code.op(kOpStore64Member, kState, kTest, w.memberOf(kIdleState + ".body"));
  s.call(W, kChara, "NObj.StateChanger stateChanger()", {kKeep, kCharaR}).move(kText, W);
  s.loadText(kName, kIdleState);
  s.call(W, "NObj.StateChanger", "void setNextState(string,register)", {kText, kName, kState});
  s.code.opBx(kOpReleaseUpper, 0, w.type(kIdleState));
  s.code.op(kOpLoad64Member, kTest, 0, w.member("updater"));
  s.call(W, kUpdater, "void " + add + "(const NObj.SChara)", {kTest, kCharaR});
}

// The updater with the hero and the two npcs, the hero's start-up call, and the pedestal sensor on the
// box with its lamp.
void startActors(SceneWriter& w, Script& s) {
  s.call(W, kUpdater, kUpdater + " New()", {kKeep});
  s.code.op(kOpStore64Member, 0, W, w.member("updater"));
  makeActor(w, s, "hero", kHeroClass, "heroCustom", "heroBody", "addHeroObj");
  s.code.op(kOpStore64Member, kCustom, 0, w.memberOf(kHeroClass + ".scene"));
  s.code.op(kOpStore64Member, kCustom, kCharaR, w.memberOf(kHeroClass + ".chara"));
  makeActor(w, s, "client", kNpcClass, "clientCustom", "clientBody", "addNpcObj");
  makeActor(w, s, "extra", kNpcClass, "extraCustom", "extraBody", "addNpcObj");

  s.call(W, kScript, kScript + " New()", {kKeep}).move(kTest, W);
  s.code.op(kOpStore64Member, 0, kTest, w.member("intro"));
  s.code.op(kOpLoad64Member, kCustom, 0, w.member("heroCustom"));
  s.call(W, kScript, "void setObj(object)", {kTest, kCustom});
  s.loadText(kText, kIntroClass).call(W, kScript, "void start(string)", {kTest, kText});

  s.call(W, kSensor, kSensor + " New()", {kKeep}).move(kTest, W);
  s.code.op(kOpStore64Member, 0, kTest, w.member("sensor"));
  s.code.op(kOpLoad64Member, kBodyR, 0, w.member("box"));
  s.call(W, kSensor, "void addBody(const B2dw.Body)", {kTest, kBodyR});
  s.loadText(kText, "Lamp").call(W, kNode, "Cocos2d.Node getChildByName(string)", {kKeep, kLayout, kText});
  s.code.op(kOpStore64Member, 0, W, w.member("lamp"));
}

// The bodies the scene deletes, in this order, the world last.
const char* const kBodies[] = {"heroBody", "extraBody", "clientBody", "prop", "box", "pedestal", "floor"};

}  // namespace

ModuleDef stage() {
  SceneWriter w("Stage");
  w.field("quit", kButton)
      .field("ended", "int")
      .field("walk", "int")
      .field("world", kManager)
      .field("placement", kPlacement)
      .field("sensor", kSensor)
      .field("lamp", kNode)
      .field("updater", kUpdater)
      .field("intro", kScript);
  for (const char* body : kBodies) w.field(body, kBody);
  for (const char* chara : {"hero", "client", "extra"}) w.field(chara, kChara);
  w.field("heroCustom", kHeroClass).field("clientCustom", kNpcClass).field("extraCustom", kNpcClass);
  addStageActorClasses(w);
  w.create();
  // R0 this, R1 the system, R2 the layout, R4 the layer.
  w.onStart(
      "CS/Scene/Stage.csb",
      [&](Script& s) {
        // The escape-enabled button that ends the application.
        s.call(W, kButton, kButton + " New()", {kKeep}).move(5, W);
        s.code.op(kOpStore64Member, 0, 5, w.member("quit"));
        s.loadText(6, "Quit").call(W, kButton, "void init(const Cocos2d.Node,string)", {5, 2, 6});
        s.loadBool(6, true).call(W, kButton, "void setEscapeEnable(bool)", {5, 6});
        startWorld(w, s);
        startActors(w, s);
        stageWidgetsStart(w, s);
      },
      kStageRegisters);
  w.update(
      [&](Script& s) {  // R0 this, R1 dt
        // Physics moves in the step only; the nodes follow through reflectNode.
        s.code.op(kOpLoad64Member, 3, 0, w.member("world"));
        s.call(W, kManager, "void step()", {3}).call(W, kManager, "void reflectNode()", {3});
        // The sensor reads the contacts of that step: the lamp is lit while the box is on pedestal 7.
        const auto lit = s.code.label();
        s.code.op(kOpLoad64Member, 3, 0, w.member("sensor"));
        s.call(W, kSensor, "void update()", {3});
        s.loadBool(W, false).call(W, kSensor, "bool isOnPedestal()const", {kKeep, 3}).move(4, W);
        s.code.jump(kOpJumpIfNot, 4, lit);
        s.call(W, kSensor, "int pedestalId()const", {kKeep, 3});
        s.loadInt(5, kPedestalId);
        s.code.op(kOpEqInt, 4, W, 5);
        s.code.bind(lit);
        s.code.op(kOpLoad64Member, 3, 0, w.member("lamp"));
        s.call(W, kNode, "void setVisibility(bool)", {3, 4});
        stageWidgetsUpdate(w, s);
        // The actors, once per frame, after the hero's start-up call has had its slice.
        s.code.op(kOpLoad64Member, 3, 0, w.member("intro"));
        s.call(W, kScript, "void update()", {3});
        s.code.op(kOpLoad64Member, 3, 0, w.member("updater"));
        s.call(W, kUpdater, "void update()", {3});
        w.latchPress(s, "quit", "ended", W);
      },
      kStageRegisters);
  {
    Script s = w.script();  // R0 result, R1 this
    s.code.op(kOpLoad32Member, 2, 1, w.member("ended"));
    s.code.op(kOpNeInt, 0, 2, w.kInt(0));
    s.ret();
    w.define("bool isEnd()", s, 3, kExportResult);
  }
  {
    Script s = w.script();  // R0 the caller's storage, R1 this
    s.call(2, "Scn.TalaSceneResult", "Scn.TalaSceneResult ApplicationEnd()", {0});
    s.ret();
    w.define("Scn.TalaSceneResult result()", s, 4, kExportResult);
  }
  w.onEnd(
      [&](Script& s) {
        stageWidgetsEnd(w, s);
        // The actors are told they stop, then go before the bodies they move.
        s.code.op(kOpLoad64Member, 3, 0, w.member("updater"));
        s.loadBool(4, true).call(W, kUpdater, "void setPauseAll(bool)", {3, 4});
        w.deleteField(s, "updater", kUpdater);
        w.deleteField(s, "intro", kScript);
        for (const char* chara : {"hero", "client", "extra"}) w.deleteField(s, chara, kChara);
        w.deleteField(s, "sensor", kSensor);
        for (const char* body : kBodies) w.deleteField(s, body, kBody);
        w.deleteField(s, "world", kManager);
        w.deleteField(s, "placement", kPlacement);
        w.deleteField(s, "quit", kButton);
      },
      kStageRegisters);
  return w.module;
}

}  // namespace sample

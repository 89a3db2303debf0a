#include "SampleStage.h"

#include "SampleLayouts.h"
#include "SceneWriter.h"
#include "StageWidgets.h"
#include "support/csb/LayoutWriter.h"
#include "support/csb/ServiceLayouts.h"

namespace sample {

namespace {

using namespace talavm;

constexpr std::uint8_t W = 28;  // call windows start here
const std::string kButton = "Module.Gui.SimpleButton";
const std::string kBody = "B2dw.Body";
const std::string kManager = "B2dw.Manager";
const std::string kVector = "Zem.Vector2";

// Sizes and places in metres (70 pixels each).
constexpr float kPixels = 70.0f;
constexpr float kFloorTop = 160.0f / kPixels;
constexpr float kBoxSide = 1.0f;

void vector(Script& s, std::uint8_t r, float x, float y) {
  s.loadFloat(r + 1, x).loadFloat(r + 2, y).call(W, kVector, "void this(float,float)",
                                                 {r, std::uint8_t(r + 1), std::uint8_t(r + 2)});
}

}  // namespace

ModuleDef stage() {
  SceneWriter w("Stage");
  w.field("quit", kButton)
      .field("world", kManager)
      .field("floor", kBody)
      .field("box", kBody)
      .field("ended", "int")
      .field("walk", "int");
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

        // The world, a static floor along the bottom and a box above it.
        s.call(W, kManager, kManager + " New()", {kKeep});
        s.code.op(kOpStore64Member, 0, W, w.member("world"));
        s.alloc(8, "B2dw.BodyInfo").alloc(9, "B2dw.ShapeInfo").alloc(10, kVector).alloc(13, kVector).alloc(16, kVector);
        s.loadInt(19, 1);  // category 1: bodies of category 0 touch nothing
        s.code.op(kOpStore32Member, 8, 19, w.memberOf("B2dw.BodyInfo.categoryBit"));
        s.loadFloat(19, 0.5f);
        s.code.op(kOpStore32Member, 9, 19, w.memberOf("B2dw.ShapeInfo.friction"));
        vector(s, 16, 0.0f, 0.0f);  // shape centres

        s.call(W, kBody, kBody + " New()", {kKeep}).move(7, W);
        s.code.op(kOpStore64Member, 0, 7, w.member("floor"));
        vector(s, 10, 360.0f / kPixels, kFloorTop - 20.0f / kPixels);
        s.call(W, kBody, "void initForStaticObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", {7, 10, 8});
        vector(s, 13, 720.0f / kPixels, 40.0f / kPixels);
        s.call(W, kBody, "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
               {7, 13, 16, 9});

        s.call(W, kBody, kBody + " New()", {kKeep}).move(7, W);
        s.code.op(kOpStore64Member, 0, 7, w.member("box"));
        vector(s, 10, 360.0f / kPixels, 840.0f / kPixels);
        s.call(W, kBody, "void initForDynamicObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", {7, 10, 8});
        s.loadFloat(19, 1.0f);
        s.code.op(kOpStore32Member, 9, 19, w.memberOf("B2dw.ShapeInfo.mass"));
        vector(s, 13, kBoxSide, kBoxSide);
        s.call(W, kBody, "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
               {7, 13, 16, 9});
        // Bodies join the simulation once enabled.
        s.loadBool(20, true).call(W, kBody, "void setEnableUpdate(bool)", {7, 20});
        s.code.op(kOpLoad64Member, 21, 0, w.member("floor"));
        s.call(W, kBody, "void setEnableUpdate(bool)", {21, 20});
        s.loadText(20, "Box").call(W, "Cocos2d.Node", "Cocos2d.Node getChildByName(string)", {kKeep, 2, 20});
        s.call(W + 4, kBody, "void setNode(Cocos2d.INode)", {7, W});

        for (const char* type : {"Zem.Vector2", "Zem.Vector2", "Zem.Vector2", "B2dw.ShapeInfo", "B2dw.BodyInfo"})
          s.code.opBx(kOpReleaseUpper, 0, w.type(type));

        stageWidgetsStart(w, s);
      },
      kStageRegisters);
  w.update(
      [&](Script& s) {  // R0 this, R1 dt
        // Physics moves in the step only; the nodes follow through reflectNode.
        s.code.op(kOpLoad64Member, 3, 0, w.member("world"));
        s.call(W, kManager, "void step()", {3}).call(W, kManager, "void reflectNode()", {3});
        stageWidgetsUpdate(w, s);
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
        w.deleteField(s, "quit", kButton);
        w.deleteField(s, "box", kBody);
        w.deleteField(s, "floor", kBody);
        w.deleteField(s, "world", kManager);
      },
      kStageRegisters);
  return w.module;
}

bool writeStageLayout(const std::string& res) {
  using namespace csbsupport;
  Layout layout;
  Node& root = *layout.root;
  root.add(colourPanel("Background", {40, 40, 60, 255}, 720, 1280));
  root.add(colourPanel("Floor", {120, 80, 40, 255}, 720, 40).at(0, 120));
  root.add(colourPanel("Box", {220, 60, 40, 255}, 70, 70).anchored(0.5f, 0.5f));
  // The quit button, top right, over its mark.
  root.add(colourPanel("QuitMark", {200, 200, 200, 255}, 120, 80).at(580, 1180));
  root.add(button("Quit", plainButton()).sized(120, 80).at(640, 1220));
  addStageWidgetNodes(root);
  return saveLayoutFile(res, "CS/Scene/Stage.csb", layout);
}

}  // namespace sample

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bind/Hub.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMExternTable.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace {

// The namespaces built so far, root by root in the hub's order, each root's types in its order.
const std::vector<std::string> kRootOrder = {
    // B2dw
    "B2dw.Body", "B2dw.BodyInfo", "B2dw.CameraInfo", "B2dw.ContactBodyArray", "B2dw.ContactBodyArrayInfo",
    "B2dw.ContactInfo", "B2dw.ContactResult", "B2dw.DistanceJointInfo", "B2dw.Manager", "B2dw.PlistLoader",
    "B2dw.PrismaticJointInfo", "B2dw.RevoluteJointInfo", "B2dw.RopeJointInfo", "B2dw.ShapeInfo",
    "B2dw.WeldJointInfo", "B2dw.WheelJointInfo",
    // Browse
    "Browse.Handle",
    // C2dw
    "C2dw.CSNode", "C2dw.Touch", "C2dw.Utility",
    // Cocos2d
    "Cocos2d.CSLoader", "Cocos2d.Director", "Cocos2d.DrawNode", "Cocos2d.GLView", "Cocos2d.INode", "Cocos2d.Label",
    "Cocos2d.Layer", "Cocos2d.Node", "Cocos2d.Size", "Cocos2d.Sprite", "Cocos2d.Touch", "Cocos2d.Vec2",
    "Cocos2d.Vec3",
    // Zem, with Zem.Util between Math and Vector2
    "Zem.Aabb2", "Zem.InterpUtil", "Zem.Math", "Zem.Util.FrameCounter", "Zem.Util.Random",
    "Zem.Util.Random.Seed", "Zem.Util.ShortWString", "Zem.Vector2", "Zem.Vector2Pod",
    // Mapdata
    "Mapdata.PlacementData",
    // Module
    "Module.Attack.Info", "Module.Gui.SimpleButton", "Module.Gui.SimpleListView", "Module.Gui.SimplePageView",
    "Module.Gui.SimpleScrollView", "Module.Gui.TextField", "Module.Pedestal.PedestalSensor", "Module.Script",
    // Msg
    "Msg.Message",
    // NObj
    "NObj.CharaUpdater", "NObj.HitPoint", "NObj.Location", "NObj.SChara", "NObj.Script", "NObj.StateChanger",
    // Review
    "Review.Handle",
    // Save, Sbw
    "Save.Manager", "Sbw.SBPlayHandle",
    // Scn
    "Scn.TalaSceneResult", "Scn.System",
    // Snd
    "Snd.BgmHandle", "Snd.Manager", "Snd.Se3DHandle", "Snd.Se3DListener", "Snd.SeHandle",
    // Social
    "Social.Handle",
    // Util
    "Util.Decimal", "Util.FrameTimer", "Util.ScreenShot",
    // Wipe
    "Wipe.Manager",
};

// The native types a fresh VM gained through the hub, in registration order.
std::vector<std::string> registeredTypes(talavm::VMCore& core) {
  const std::uint32_t builtIn = core.modules().count();
  talavm::VMExternTable externs(core.allocator(), 0);
  bind::fillExternTable(externs);
  bind::registerAll(core);
  std::vector<std::string> names;
  for (std::uint32_t i = builtIn; i < core.modules().count(); ++i) {
    const talavm::VMModule* module = core.modules()[i];
    for (std::uint32_t c = 0; c < module->classCount; ++c) names.emplace_back(module->classes[c]->name);
  }
  EXPECT_EQ(externs.find(0), nullptr);
  return names;
}

TEST(HubTest, EachBootRegistersTheWholeSetInRootOrder) {
  // The scene host's record; it allows the 137 members of "B2dw.Body".
  talavm::TalaSetting* settings = talavm::TalaSetting::instance();
  ASSERT_NE(settings, nullptr);
  settings->setMethodsPerClass(140);
  settings->setAllocator([](std::uint64_t bytes) { return std::malloc(bytes); }, [](void* p) { std::free(p); });
  for (int boot = 0; boot < 2; ++boot) {
    SCOPED_TRACE(boot);
    talavm::VMCore core(settings);
    EXPECT_EQ(registeredTypes(core), kRootOrder);
    EXPECT_FALSE(core.hasError());
  }
}

}  // namespace

// The "B2dw" and "Module.Attack" script interface as compiled archives link against it: every type,
// its size, field offsets and declarations in registration order; and an archive importing all of it links.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bind/b2dw/Namespace.h"
#include "bind/module/attack/Namespace.h"
#include "game/ScriptInterface.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/NameHash.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {

using gametest::TypeInterface;

constexpr std::uint32_t kPod = talavm::kKindPod;
constexpr std::uint32_t kRawptr = talavm::kKindRawptr;

const std::vector<TypeInterface>& b2dwInterface() {
  static const std::vector<TypeInterface> types = {
    {"B2dw.Body", kRawptr, 8, {}, {
      "void initForStaticObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)",
      "void initForDynamicObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)",
      "void setNode(Cocos2d.INode)",
      "void setNode(Cocos2d.INode,Cocos2d.INode)",
      "void unsetNode()",
      "void setDrawNode(Cocos2d.DrawNode)",
      "void unsetDrawNode()",
      "void reflectNode()",
      "void addCircleShape(float,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
      "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
      "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,float,const ref B2dw.ShapeInfo)",
      "void addEdgeShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
      "void clearShapeVertex()",
      "void addShapeVertex(const ref Zem.Vector2)",
      "void addPolygonShape(const ref B2dw.ShapeInfo)",
      "void addChainShape(const ref B2dw.ShapeInfo)",
      "int addPolygonShapeWithPlist(string,const ref Cocos2d.Size)",
      "int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,string)",
      "int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,float)",
      "int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,string,float)",
      "int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size)",
      "int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,float)",
      "int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,string)",
      "int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,string,float)",
      "int shapeCount()const",
      "int addDistanceJoint(B2dw.Body,const ref B2dw.DistanceJointInfo)",
      "int addPrismaticJoint(B2dw.Body,const ref B2dw.PrismaticJointInfo)",
      "int addRevoluteJoint(B2dw.Body,const ref B2dw.RevoluteJointInfo)",
      "int addRopeJoint(B2dw.Body,const ref B2dw.RopeJointInfo)",
      "int addWeldJoint(B2dw.Body,const ref B2dw.WeldJointInfo)",
      "int addWheelJoint(B2dw.Body,const ref B2dw.WheelJointInfo)",
      "void destroyJoint(int)",
      "void destroyJointAll()",
      "int jointCount()const",
      "bool isValidJoint(int)const",
      "void setEnableContact(bool)",
      "bool isEnableContact()const",
      "void setEachEnableContact(int,bool)",
      "void setEachEnableContact(int,bool,int)",
      "bool isEachEnableContact(int)const",
      "void setEnableUpdate(bool)",
      "bool isEnableUpdate()const",
      "void resetPause(bool)",
      "void setEnablePause(bool)",
      "bool isPause()const",
      "void setFixedRotation(bool)",
      "bool isFixedRotation()const",
      "void setAwake(bool)",
      "bool isAwake()const",
      "bool isActive()const",
      "void setSensor(bool)",
      "bool isSensor()const",
      "float mass()const",
      "float massAll()const",
      "void resetMass(float)",
      "void resetMass(int,float)",
      "float density(int)const",
      "void resetDensity(int,float)",
      "float friction(int)const",
      "void resetFriction(int,float)",
      "Zem.Vector2 position()const",
      "Zem.Vector2 size(bool)const",
      "Zem.Vector2 highestPos()const",
      "Zem.Vector2 lowestPos()const",
      "Zem.Vector2 velocity()const",
      "float angle()const",
      "float angularVelocity()const",
      "Zem.Aabb2 bodyAabb()const",
      "Zem.Aabb2 shapeAabb(int)const",
      "Zem.Vector2 shapeCenter()const",
      "Zem.Vector2 shapesCenter(int,int)const",
      "void applyForce(const ref Zem.Vector2)",
      "void applyForceAtPos(const ref Zem.Vector2,const ref Zem.Vector2)",
      "void applyImpulse(const ref Zem.Vector2)",
      "void applyImpulseAtPos(const ref Zem.Vector2,const ref Zem.Vector2)",
      "void applyTorque(float)",
      "void applyAngularImpulse(float)",
      "void resetTransform(const ref Zem.Vector2,float)",
      "void resetPosition(const ref Zem.Vector2)",
      "void resetAngle(float)",
      "void resetVelocity(const ref Zem.Vector2)",
      "void resetAngularVelocity(float)",
      "void setLinearDamping(float)",
      "void resetLinearDamping()",
      "void setAngularDamping(float)",
      "void resetAngularDamping()",
      "float jointAnchorDistance(int)const",
      "void setJointAnchorDistance(int,float)",
      "Zem.Vector2 jointReactionForce(int)const",
      "float jointReactionTorque(int)const",
      "float jointAngle(int)const",
      "float jointSpeed(int)const",
      "float jointReferenceAngle(int)const",
      "bool jointEnableLimit(int)const",
      "float jointLowerAngle(int)const",
      "float jointUpperAngle(int)const",
      "float jointMaxMotorTorque(int)const",
      "void setJointMaxMotorTorque(int,float)",
      "Zem.Vector2 jointAnchorAPos(int)const",
      "Zem.Vector2 jointAnchorBPos(int)const",
      "Zem.Vector2 jointLocalAnchorAPos(int)const",
      "Zem.Vector2 jointLocalAnchorBPos(int)const",
      "float jointTranslation(int)const",
      "float jointLowerLimit(int)const",
      "float jointUpperLimit(int)const",
      "void setJointLimits(int,float,float)",
      "void setJointMaxMotorForce(int,float)",
      "float jointMaxMotorForce(int)const",
      "bool isJointMotorEnabled(int)const",
      "void setJointMotorEnabled(int,bool)",
      "void setJointMotorSpeed(int,float)",
      "float jointMotorSpeed(int)const",
      "float jointFrequency(int)const",
      "void setJointFrequency(int,float)",
      "float jointDampingRatio(int)const",
      "void setJointDampingRatio(int,float)",
      "void setValidGravity(bool)",
      "void setContactInfo(const ref B2dw.ContactInfo)const",
      "int contactResultCount()const",
      "float getMaxContactImpulse(int)const",
      "int getMaxContactImpulseResultIndex(int)const",
      "float timeStep()const",
      "void addContactCategoryBits(int,bool)",
      "int shapeCategory()const",
      "void setIgnoreCategory(int)",
      "void setIgnoreCategory(int,int)",
      "void restoreIgnoreCategory()",
      "int ignoreCategory(int)const",
      "void setGroupIndex(int)",
      "void clearGroupIndex()",
      "bool isEquals(const B2dw.Body)const",
      "Zem.Vector2 gravity()const",
      "float gravityY()const",
      "B2dw.ContactInfo getContactInfo()const",
      "B2dw.ContactResult getContactResult(int)const",
      "B2dw.Body New()",
      "void Delete(B2dw.Body)",
    }},
    {"B2dw.BodyInfo", kPod, 48,
     {{"angle", 0}, {"isFixedRotation", 8}, {"isIgnoreGravity", 16}, {"isUnnecessaryContactResult", 24},
      {"isNoSleep", 32}, {"categoryBit", 40}},
     {}},
    {"B2dw.CameraInfo", kPod, 24, {{"displayBlockNum", 0}, {"offsetY", 4}, {"isZoomOut", 8}, {"isOffset", 16}},
     {"void initSelf()"}},
    {"B2dw.ContactBodyArray", kRawptr, 8, {}, {
      "void update(const B2dw.Body)",
      "void update(const B2dw.Body,int,int)",
      "void removeUnableContactBody()",
      "int count()const",
      "int areaInCount()const",
      "int areaOutCount()const",
      "bool isInvalidValue()const",
      "void dump()",
      "void clear()",
      "B2dw.ContactBodyArrayInfo getValue(int)const",
      "B2dw.ContactBodyArrayInfo getAreaIn(int)const",
      "B2dw.ContactBodyArrayInfo getAreaOut(int)const",
      "B2dw.ContactBodyArray New()",
      "B2dw.ContactBodyArray New(int,bool)",
      "void Delete(B2dw.ContactBodyArray)",
    }},
    {"B2dw.ContactBodyArrayInfo", kPod, 24, {},
     {"B2dw.Body body()const", "Zem.Vector2 position()const", "int shapeCategory()const"}},
    {"B2dw.ContactInfo", kPod, 152,
     {{"actorId", 0}, {"groupId", 4}, {"actorKind", 8}, {"mass", 12}, {"throwAngleRad", 16}, {"attackInfo", 24},
      {"isThrow", 96}, {"isChargable", 104}, {"isCharged", 112}, {"isEnableMoveOut", 120}, {"cameraInfo", 128}},
     {
      "bool isAttack()const",
      "void setAttackEnable(bool)",
      "int ignoreAttackCategoryBits()const",
      "void setIgnoreAttackCategoryBits(int)",
      "int attackPower()const",
      "void setAttackPower(int)",
      "void setHeroAttack()",
      "bool isHeroAttack()const",
      "bool isExplosion()const",
      "void setExplosion(bool)",
      "void setThrow(float)",
      "bool isCameraZoomOut()const",
      "int cameraDisplayBlockNum()const",
      "void setCameraDisplayBlockNum(int)",
      "bool isCameraOffset()const",
      "float cameraOffsetY()const",
      "void setCameraOffsetY(float)",
      "void initPedestalInfo(int)",
      "void initOrnamentInfo()",
      "void setPedestalInfo(bool)",
      "void setMonumentInfo(int,bool,bool)",
      "bool isOnPedestal()const",
     }},
    {"B2dw.ContactResult", kPod, 176, {}, {
      "B2dw.Body getBody()const",
      "B2dw.ContactType getContactType()const",
      "B2dw.ShapeCategory getContactCategory()const",
      "Zem.Vector2 getPoint()const",
      "Zem.Vector2 getNormal()const",
      "float getImpulse()const",
      "int getCount(int)const",
      "bool isContact(int)const",
    }},
    {"B2dw.DistanceJointInfo", kPod, 40,
     {{"anchor0", 0}, {"anchor1", 8}, {"length", 16}, {"frequencyHz", 20}, {"dampingRatio", 24}, {"isCollide", 32}},
     {}},
    {"B2dw.Manager", kRawptr, 8, {}, {
      "void step()",
      "void reflectNode()",
      "void setEnableDebugDraw(bool)",
      "void setPause(bool)",
      "void setPause(int,bool)",
      "int uniqueGroupIndex(bool)",
      "void setGravity(const ref Zem.Vector2)",
      "Zem.Vector2 gravity()const",
      "B2dw.Manager New()",
      "void Delete(B2dw.Manager)",
    }},
    {"B2dw.PlistLoader", kRawptr, 8, {},
     {"bool isLayerExist(string)", "B2dw.PlistLoader New(string)", "void Delete(B2dw.PlistLoader)"}},
    {"B2dw.PrismaticJointInfo", kPod, 56,
     {{"anchor", 0}, {"axis", 8}, {"lowerTranslation", 16}, {"upperTranslation", 20}, {"motorSpeed", 24},
      {"maxMotorTorque", 28}, {"enableLimit", 32}, {"enableMotor", 40}, {"isCollide", 48}},
     {}},
    {"B2dw.RevoluteJointInfo", kPod, 56,
     {{"anchor0", 0}, {"lowerAngle", 8}, {"upperAngle", 12}, {"enableLimit", 16}, {"referenceAngle", 24},
      {"enableMotor", 32}, {"motorSpeed", 40}, {"maxMotorTorque", 44}, {"isCollide", 48}},
     {}},
    {"B2dw.RopeJointInfo", kPod, 24, {{"anchor0", 0}, {"anchor1", 8}, {"isCollide", 16}}, {}},
    {"B2dw.ShapeInfo", kPod, 32,
     {{"categoryBit", 0}, {"ignoreCategoryBits", 4}, {"groupIndex", 8}, {"mass", 12}, {"friction", 16},
      {"restitution", 20}, {"isSensor", 24}},
     {}},
    {"B2dw.WeldJointInfo", kPod, 32,
     {{"anchor", 0}, {"referenceAngle", 8}, {"frequencyHz", 12}, {"dampingRatio", 16}, {"isCollide", 24}},
     {}},
    {"B2dw.WheelJointInfo", kPod, 48,
     {{"anchor", 0}, {"axis", 8}, {"frequencyHz", 16}, {"dampingRatio", 20}, {"motorSpeed", 24},
      {"maxMotorTorque", 28}, {"enableMotor", 32}, {"isCollide", 40}},
     {}},
  };
  return types;
}

const std::vector<TypeInterface>& moduleAttackInterface() {
  static const std::vector<TypeInterface> types = {
      {"Module.Attack.Info", kPod, 32,
       {{"isAttack", 0}, {"isHero", 8}, {"isExplosion", 16}, {"ignoreAttackCategoryBits", 24}, {"power", 28}},
       {}},
  };
  return types;
}

struct Namespace {
  const char* name;
  void (*registerRoot)(talavm::VMCore&);
  const std::vector<TypeInterface>& (*interface)();
};

const Namespace kNamespaces[] = {
    {"B2dw", &bind::registerB2dw, &b2dwInterface},
    {"Module.Attack", &bind::registerModuleAttack, &moduleAttackInterface},
};

// "B2dw.Body" has 137 members: the VM gets the scene host's method-list capacity.
class B2dwInterfaceTest : public vmtest::ArchiveVmTest {
protected:
  B2dwInterfaceTest() {
    settings.setMethodsPerClass(140);
    resetVm();
  }
};

TEST_F(B2dwInterfaceTest, EachRootRegistersItsTypesAndMembersInOrder) {
  for (const Namespace& ns : kNamespaces) {
    SCOPED_TRACE(ns.name);
    resetVm();
    const std::uint32_t first = core->modules().count();
    ns.registerRoot(*core);
    for (const std::string& text : reportTexts()) ADD_FAILURE() << text;

    const std::vector<TypeInterface>& expected = ns.interface();
    ASSERT_EQ(core->modules().count() - first, expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
      const talavm::VMObjectType& type = *core->modules()[first + static_cast<std::uint32_t>(t)]->classes[0];
      gametest::expectTypeInterface(*core, type, expected[t]);
    }
  }
}

TEST_F(B2dwInterfaceTest, AnArchiveImportingEveryDeclarationLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  for (const Namespace& ns : kNamespaces) {
    ns.registerRoot(*core);
    for (const TypeInterface& type : ns.interface()) {
      module.importName(type.name);
      for (const auto& field : type.fields) module.importName(type.name + "." + field.first);
      for (const std::string& member : type.members) module.importFunction(type.name, member);
    }
  }
  for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
}

}  // namespace

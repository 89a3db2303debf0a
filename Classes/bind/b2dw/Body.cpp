/*
 * Registers "B2dw.Body" as a raw-pointer script class over b2dw::Body. Each method line pairs a
 * script declaration with a Body member, and the call reaches Body only after handleThunk has
 * tested the handle. Overloaded members are pinned with overload<> to the signature their
 * declaration spells. Two index-taking getters go through ownRecordMethod with lambdas that check
 * the index first, and New and Delete are statics with no handle test.
 */
#include "b2dw/Body.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"
#include "bind/b2dw/OwnRecord.h"
#include "math/CCGeometry.h"

namespace bind::b2dw {

namespace {

using ::b2dw::Body;
using ::b2dw::PlistLoader;
using cocos2d::Size;
using zem::Vector2;

}  // namespace

void registerBody(talavm::VMCore& vm) {
  using namespace ::b2dw;
  using std::int32_t;
  // The class is registered with sizeof(Body*) as its storage size, so a script value of this type
  // holds just the address.
  RawptrType<"B2dw.Body", Body> t(vm);
  // The tested handle sits in slot 0 when the declaration returns void, as here, and in slot 1
  // when it returns a value, as for "float mass()const". A null handle is reported with the class
  // name and this declaration text, and the member is never called.
  t.method<"void initForStaticObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", &Body::initForStaticObject>();
  t.method<"void initForDynamicObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", &Body::initForDynamicObject>();
  // Both script setNode overloads share one native name, so each is cast with overload<> to its
  // own parameter list; without the cast the member pointer would be ambiguous and the build would
  // fail. Cocos2d.INode arrives as a cocos2d::Node pointer and is not tested for null here.
  t.method<"void setNode(Cocos2d.INode)", overload<void(cocos2d::Node*)>(&Body::setNode)>();
  t.method<"void setNode(Cocos2d.INode,Cocos2d.INode)",
           overload<void(cocos2d::Node*, cocos2d::Node*)>(&Body::setNode)>();
  t.method<"void unsetNode()", &Body::unsetNode>();
  t.method<"void setDrawNode(Cocos2d.DrawNode)", &Body::setDrawNode>();
  t.method<"void unsetDrawNode()", &Body::unsetDrawNode>();
  t.method<"void reflectNode()", &Body::reflectNode>();
  t.method<"void addCircleShape(float,const ref Zem.Vector2,const ref B2dw.ShapeInfo)", &Body::addCircleShape>();
  t.method<"void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
           overload<void(const Vector2&, const Vector2&, const ShapeInfo&)>(&Body::addRectShape)>();
  t.method<"void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,float,const ref B2dw.ShapeInfo)",
           overload<void(const Vector2&, const Vector2&, float, const ShapeInfo&)>(&Body::addRectShape)>();
  t.method<"void addEdgeShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
           &Body::addEdgeShape>();
  // The binding keeps no state between calls; each of these forwards straight to Body, so any
  // order that the vertex and shape calls need is Body's own rule.
  t.method<"void clearShapeVertex()", &Body::clearShapeVertex>();
  t.method<"void addShapeVertex(const ref Zem.Vector2)", &Body::addShapeVertex>();
  t.method<"void addPolygonShape(const ref B2dw.ShapeInfo)", &Body::addPolygonShape>();
  t.method<"void addChainShape(const ref B2dw.ShapeInfo)", &Body::addChainShape>();
  // There are eight overloads. Four take a file name as a script string (const char* natively) and
  // four take a B2dw.PlistLoader handle; within each group the Size is followed by nothing, a
  // string, a float, or a string then a float.
  t.method<"int addPolygonShapeWithPlist(string,const ref Cocos2d.Size)",
           overload<int32_t(const char*, const Size&)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,string)",
           overload<int32_t(const char*, const Size&, const char*)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,float)",
           overload<int32_t(const char*, const Size&, float)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(string,const ref Cocos2d.Size,string,float)",
           overload<int32_t(const char*, const Size&, const char*, float)>(&Body::addPolygonShapeWithPlist)>();
  // Only the calling Body is tested; a null PlistLoader reaches the native member as it is.
  t.method<"int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size)",
           overload<int32_t(const PlistLoader*, const Size&)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,float)",
           overload<int32_t(const PlistLoader*, const Size&, float)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,string)",
           overload<int32_t(const PlistLoader*, const Size&, const char*)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int addPolygonShapeWithPlist(B2dw.PlistLoader,const ref Cocos2d.Size,string,float)",
           overload<int32_t(const PlistLoader*, const Size&, const char*, float)>(&Body::addPolygonShapeWithPlist)>();
  t.method<"int shapeCount()const", &Body::shapeCount>();
  // The second B2dw.Body is an ordinary argument, so the thunk passes it on untested; only the
  // Body the method is called on is checked.
  t.method<"int addDistanceJoint(B2dw.Body,const ref B2dw.DistanceJointInfo)", &Body::addDistanceJoint>();
  t.method<"int addPrismaticJoint(B2dw.Body,const ref B2dw.PrismaticJointInfo)", &Body::addPrismaticJoint>();
  t.method<"int addRevoluteJoint(B2dw.Body,const ref B2dw.RevoluteJointInfo)", &Body::addRevoluteJoint>();
  t.method<"int addRopeJoint(B2dw.Body,const ref B2dw.RopeJointInfo)", &Body::addRopeJoint>();
  t.method<"int addWeldJoint(B2dw.Body,const ref B2dw.WeldJointInfo)", &Body::addWeldJoint>();
  t.method<"int addWheelJoint(B2dw.Body,const ref B2dw.WheelJointInfo)", &Body::addWheelJoint>();
  t.method<"void destroyJoint(int)", &Body::destroyJoint>();
  t.method<"void destroyJointAll()", &Body::destroyJointAll>();
  t.method<"int jointCount()const", &Body::jointCount>();
  t.method<"bool isValidJoint(int)const", &Body::isValidJoint>();
  t.method<"void setEnableContact(bool)", &Body::setEnableContact>();
  t.method<"bool isEnableContact()const", &Body::isEnableContact>();
  // setEachEnableContact, resetMass and setIgnoreCategory each have two native overloads. These
  // differ by a trailing int, or for resetMass by a leading int. overload<> picks one from the
  // declaration's parameter list, with script int as std::int32_t.
  t.method<"void setEachEnableContact(int,bool)", overload<void(int32_t, bool)>(&Body::setEachEnableContact)>();
  t.method<"void setEachEnableContact(int,bool,int)",
           overload<void(int32_t, bool, int32_t)>(&Body::setEachEnableContact)>();
  t.method<"bool isEachEnableContact(int)const", &Body::isEachEnableContact>();
  t.method<"void setEnableUpdate(bool)", &Body::setEnableUpdate>();
  t.method<"bool isEnableUpdate()const", &Body::isEnableUpdate>();
  t.method<"void resetPause(bool)", &Body::resetPause>();
  t.method<"void setEnablePause(bool)", &Body::setEnablePause>();
  t.method<"bool isPause()const", &Body::isPause>();
  t.method<"void setFixedRotation(bool)", &Body::setFixedRotation>();
  t.method<"bool isFixedRotation()const", &Body::isFixedRotation>();
  t.method<"void setAwake(bool)", &Body::setAwake>();
  t.method<"bool isAwake()const", &Body::isAwake>();
  t.method<"bool isActive()const", &Body::isActive>();
  t.method<"void setSensor(bool)", &Body::setSensor>();
  t.method<"bool isSensor()const", &Body::isSensor>();
  t.method<"float mass()const", &Body::mass>();
  t.method<"float massAll()const", &Body::massAll>();
  t.method<"void resetMass(float)", overload<void(float)>(&Body::resetMass)>();
  t.method<"void resetMass(int,float)", overload<void(int32_t, float)>(&Body::resetMass)>();
  t.method<"float density(int)const", &Body::density>();
  t.method<"void resetDensity(int,float)", &Body::resetDensity>();
  t.method<"float friction(int)const", &Body::friction>();
  t.method<"void resetFriction(int,float)", &Body::resetFriction>();
  // A value-struct result such as Zem.Vector2 or Zem.Aabb2 still counts as a non-void result, so
  // for these getters the thunk reads the Body from slot 1.
  t.method<"Zem.Vector2 position()const", &Body::position>();
  t.method<"Zem.Vector2 size(bool)const", &Body::size>();
  t.method<"Zem.Vector2 highestPos()const", &Body::highestPos>();
  t.method<"Zem.Vector2 lowestPos()const", &Body::lowestPos>();
  t.method<"Zem.Vector2 velocity()const", &Body::velocity>();
  t.method<"float angle()const", &Body::angle>();
  t.method<"float angularVelocity()const", &Body::angularVelocity>();
  t.method<"Zem.Aabb2 bodyAabb()const", &Body::bodyAabb>();
  t.method<"Zem.Aabb2 shapeAabb(int)const", &Body::shapeAabb>();
  t.method<"Zem.Vector2 shapeCenter()const", &Body::shapeCenter>();
  t.method<"Zem.Vector2 shapesCenter(int,int)const", &Body::shapesCenter>();
  t.method<"void applyForce(const ref Zem.Vector2)", &Body::applyForce>();
  t.method<"void applyForceAtPos(const ref Zem.Vector2,const ref Zem.Vector2)", &Body::applyForceAtPos>();
  t.method<"void applyImpulse(const ref Zem.Vector2)", &Body::applyImpulse>();
  t.method<"void applyImpulseAtPos(const ref Zem.Vector2,const ref Zem.Vector2)", &Body::applyImpulseAtPos>();
  t.method<"void applyTorque(float)", &Body::applyTorque>();
  t.method<"void applyAngularImpulse(float)", &Body::applyAngularImpulse>();
  t.method<"void resetTransform(const ref Zem.Vector2,float)", &Body::resetTransform>();
  t.method<"void resetPosition(const ref Zem.Vector2)", &Body::resetPosition>();
  t.method<"void resetAngle(float)", &Body::resetAngle>();
  t.method<"void resetVelocity(const ref Zem.Vector2)", &Body::resetVelocity>();
  t.method<"void resetAngularVelocity(float)", &Body::resetAngularVelocity>();
  t.method<"void setLinearDamping(float)", &Body::setLinearDamping>();
  t.method<"void resetLinearDamping()", &Body::resetLinearDamping>();
  t.method<"void setAngularDamping(float)", &Body::setAngularDamping>();
  t.method<"void resetAngularDamping()", &Body::resetAngularDamping>();
  t.method<"float jointAnchorDistance(int)const", &Body::jointAnchorDistance>();
  t.method<"void setJointAnchorDistance(int,float)", &Body::setJointAnchorDistance>();
  t.method<"Zem.Vector2 jointReactionForce(int)const", &Body::jointReactionForce>();
  t.method<"float jointReactionTorque(int)const", &Body::jointReactionTorque>();
  t.method<"float jointAngle(int)const", &Body::jointAngle>();
  t.method<"float jointSpeed(int)const", &Body::jointSpeed>();
  t.method<"float jointReferenceAngle(int)const", &Body::jointReferenceAngle>();
  t.method<"bool jointEnableLimit(int)const", &Body::jointEnableLimit>();
  t.method<"float jointLowerAngle(int)const", &Body::jointLowerAngle>();
  t.method<"float jointUpperAngle(int)const", &Body::jointUpperAngle>();
  t.method<"float jointMaxMotorTorque(int)const", &Body::jointMaxMotorTorque>();
  t.method<"void setJointMaxMotorTorque(int,float)", &Body::setJointMaxMotorTorque>();
  t.method<"Zem.Vector2 jointAnchorAPos(int)const", &Body::jointAnchorAPos>();
  t.method<"Zem.Vector2 jointAnchorBPos(int)const", &Body::jointAnchorBPos>();
  t.method<"Zem.Vector2 jointLocalAnchorAPos(int)const", &Body::jointLocalAnchorAPos>();
  t.method<"Zem.Vector2 jointLocalAnchorBPos(int)const", &Body::jointLocalAnchorBPos>();
  t.method<"float jointTranslation(int)const", &Body::jointTranslation>();
  t.method<"float jointLowerLimit(int)const", &Body::jointLowerLimit>();
  t.method<"float jointUpperLimit(int)const", &Body::jointUpperLimit>();
  t.method<"void setJointLimits(int,float,float)", &Body::setJointLimits>();
  t.method<"void setJointMaxMotorForce(int,float)", &Body::setJointMaxMotorForce>();
  t.method<"float jointMaxMotorForce(int)const", &Body::jointMaxMotorForce>();
  t.method<"bool isJointMotorEnabled(int)const", &Body::isJointMotorEnabled>();
  t.method<"void setJointMotorEnabled(int,bool)", &Body::setJointMotorEnabled>();
  t.method<"void setJointMotorSpeed(int,float)", &Body::setJointMotorSpeed>();
  t.method<"float jointMotorSpeed(int)const", &Body::jointMotorSpeed>();
  t.method<"float jointFrequency(int)const", &Body::jointFrequency>();
  t.method<"void setJointFrequency(int,float)", &Body::setJointFrequency>();
  t.method<"float jointDampingRatio(int)const", &Body::jointDampingRatio>();
  t.method<"void setJointDampingRatio(int,float)", &Body::setJointDampingRatio>();
  t.method<"void setValidGravity(bool)", &Body::setValidGravity>();
  // The script-side const does not constrain the binding. Callable casts to a Body member pointer
  // with the native member's own constness, whatever the declaration says.
  t.method<"void setContactInfo(const ref B2dw.ContactInfo)const", &Body::setContactInfo>();
  t.method<"int contactResultCount()const", &Body::contactResultCount>();
  t.method<"float getMaxContactImpulse(int)const", &Body::getMaxContactImpulse>();
  t.method<"int getMaxContactImpulseResultIndex(int)const", &Body::getMaxContactImpulseResultIndex>();
  t.method<"float timeStep()const", &Body::timeStep>();
  t.method<"void addContactCategoryBits(int,bool)", &Body::addContactCategoryBits>();
  t.method<"int shapeCategory()const", &Body::shapeCategory>();
  t.method<"void setIgnoreCategory(int)", overload<void(int32_t)>(&Body::setIgnoreCategory)>();
  t.method<"void setIgnoreCategory(int,int)", overload<void(int32_t, int32_t)>(&Body::setIgnoreCategory)>();
  t.method<"void restoreIgnoreCategory()", &Body::restoreIgnoreCategory>();
  t.method<"int ignoreCategory(int)const", &Body::ignoreCategory>();
  t.method<"void setGroupIndex(int)", &Body::setGroupIndex>();
  t.method<"void clearGroupIndex()", &Body::clearGroupIndex>();
  // The Body to compare with is passed untested; how a null compares is decided by Body::isEquals.
  t.method<"bool isEquals(const B2dw.Body)const", &Body::isEquals>();
  t.method<"Zem.Vector2 gravity()const", &Body::gravity>();
  t.method<"float gravityY()const", &Body::gravityY>();
  // ownRecordMethod registers directly on the VM rather than through t, so the class name is given
  // again. The lambda is a plain-function native taking the Body first.
  ownRecordMethod<"B2dw.Body", "B2dw.ContactInfo getContactInfo()const", Body,
                  [](Body& body) { return body.contactInfo(); }>(vm);
  // The index is checked against contactResultCount before contactResult is called. With three
  // results, i from 0 to 2 reaches Body, while i = -1 or 3 yields nullptr without touching it.
  ownRecordMethod<"B2dw.Body", "B2dw.ContactResult getContactResult(int)const", Body, [](Body& body, int32_t i) {
    return i >= 0 && i < body.contactResultCount() ? body.contactResult(i) : nullptr;
  }>(vm);
  // Statics go through Holder::function, whose thunk has void in place of Body, so neither New nor
  // Delete tests a handle; Delete receives a null Body as it is.
  t.function<"B2dw.Body New()", &Body::New>();
  t.function<"void Delete(B2dw.Body)", &Body::Delete>();
}

}  // namespace bind::b2dw

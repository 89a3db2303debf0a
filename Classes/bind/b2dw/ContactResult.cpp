/*
 * Exposes ContactResult to scripts as a fieldless value struct, read through eight const getters.
 * Each getter runs on the script's storage without a handle test.
 */
#include "b2dw/ContactResult.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerContactResult(talavm::VMCore& vm) {
  using Result = ::b2dw::ContactResult;
  StructType<"B2dw.ContactResult", Result> t(vm);
  t.method<"B2dw.Body getBody()const", &Result::getBody>();
  t.method<"B2dw.ContactType getContactType()const", &Result::getContactType>();
  t.method<"B2dw.ShapeCategory getContactCategory()const", &Result::getContactCategory>();
  t.method<"Zem.Vector2 getPoint()const", &Result::getPoint>();
  t.method<"Zem.Vector2 getNormal()const", &Result::getNormal>();
  t.method<"float getImpulse()const", &Result::getImpulse>();
  // The int arguments of getCount and isContact go to the native member unchecked by the binding.
  t.method<"int getCount(int)const", &Result::getCount>();
  t.method<"bool isContact(int)const", &Result::isContact>();
}

}  // namespace bind::b2dw

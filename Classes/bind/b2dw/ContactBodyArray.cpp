/*
 * Binds b2dw::ContactBodyArray as a raw-pointer class. The update, count, clear and dump members
 * forward through the handle-testing thunk, the three element getters go through ownRecordMethod
 * with index checks, and New and Delete are untested statics.
 */
#include "b2dw/ContactBodyArray.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"
#include "bind/b2dw/OwnRecord.h"

namespace bind::b2dw {

void registerContactBodyArray(talavm::VMCore& vm) {
  using Array = ::b2dw::ContactBodyArray;
  using ::b2dw::Body;
  RawptrType<"B2dw.ContactBodyArray", Array> t(vm);
  // The Body argument is passed on untested. The three-argument overload is picked by overload<>
  // from its two std::int32_t parameters.
  t.method<"void update(const B2dw.Body)", overload<void(const Body*)>(&Array::update)>();
  t.method<"void update(const B2dw.Body,int,int)",
           overload<void(const Body*, std::int32_t, std::int32_t)>(&Array::update)>();
  t.method<"void removeUnableContactBody()", &Array::removeUnableContactBody>();
  t.method<"int count()const", &Array::count>();
  t.method<"int areaInCount()const", &Array::areaInCount>();
  t.method<"int areaOutCount()const", &Array::areaOutCount>();
  t.method<"bool isInvalidValue()const", &Array::isInvalidValue>();
  t.method<"void dump()", &Array::dump>();
  t.method<"void clear()", &Array::clear>();
  // Each getter checks its index against the count of the same list: getValue against count,
  // getAreaIn against areaInCount, and getAreaOut against areaOutCount. With areaInCount 2,
  // getAreaIn(2) yields nullptr without calling the native.
  ownRecordMethod<"B2dw.ContactBodyArray", "B2dw.ContactBodyArrayInfo getValue(int)const", Array,
                  [](Array& a, std::int32_t i) { return i >= 0 && i < a.count() ? a.getValue(i) : nullptr; }>(vm);
  ownRecordMethod<"B2dw.ContactBodyArray", "B2dw.ContactBodyArrayInfo getAreaIn(int)const", Array,
                  [](Array& a, std::int32_t i) {
                    return i >= 0 && i < a.areaInCount() ? a.getAreaIn(i) : nullptr;
                  }>(vm);
  ownRecordMethod<"B2dw.ContactBodyArray", "B2dw.ContactBodyArrayInfo getAreaOut(int)const", Array,
                  [](Array& a, std::int32_t i) {
                    return i >= 0 && i < a.areaOutCount() ? a.getAreaOut(i) : nullptr;
                  }>(vm);
  // The two New overloads differ only by the (int,bool) parameters. No static here tests a handle,
  // and that includes Delete.
  t.function<"B2dw.ContactBodyArray New()", overload<Array*()>(&Array::New)>();
  t.function<"B2dw.ContactBodyArray New(int,bool)", overload<Array*(std::int32_t, bool)>(&Array::New)>();
  t.function<"void Delete(B2dw.ContactBodyArray)", &Array::Delete>();
}

}  // namespace bind::b2dw

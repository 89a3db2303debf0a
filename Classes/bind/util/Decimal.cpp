/*
 * Binds util::Decimal as the value struct "Util.Decimal". It has constructors, readers, in-place
 * set/add/mul and the comparison and arithmetic operators, each offered with an int, a float or
 * another Decimal as argument. A script int maps to std::int32_t throughout.
 */
#include "bind/Registrar.h"
#include "bind/util/Namespace.h"
#include "util/Decimal.h"

namespace bind::util {

void registerDecimal(talavm::VMCore& vm) {
  using ::util::Decimal;
  using std::int32_t;
  StructType<"Util.Decimal", Decimal> t(vm);
  // The template arguments after the signature list the C++ constructor's parameter types in
  // script order; the third form copies from a const reference.
  t.constructor<"void this(int)", int32_t>();
  t.constructor<"void this(float)", float>();
  t.constructor<"void this(const ref Util.Decimal)", const Decimal&>();
  t.method<"int tenfoldValue()const", &Decimal::tenfoldValue>();
  t.method<"int integerPart()const", &Decimal::integerPart>();
  t.method<"float get()const", &Decimal::get>();
  t.method<"bool isZero()const", &Decimal::isZero>();
  // Taking the address of an overloaded member is ambiguous in C++, so overload<> casts
  // &Decimal::set to one exact signature. The same holds for add, mul and every operator below.
  t.method<"void set(int)", overload<void(int32_t)>(&Decimal::set)>();
  t.method<"void set(float)", overload<void(float)>(&Decimal::set)>();
  t.method<"void set(const ref Util.Decimal)", overload<void(const Decimal&)>(&Decimal::set)>();
  t.method<"void add(int)", overload<void(int32_t)>(&Decimal::add)>();
  t.method<"void add(float)", overload<void(float)>(&Decimal::add)>();
  t.method<"void add(const ref Util.Decimal)", overload<void(const Decimal&)>(&Decimal::add)>();
  t.method<"void mul(int)", overload<void(int32_t)>(&Decimal::mul)>();
  t.method<"void mul(float)", overload<void(float)>(&Decimal::mul)>();
  t.method<"void mul(const ref Util.Decimal)", overload<void(const Decimal&)>(&Decimal::mul)>();
  // setTenfoldValue is the only setter with no float or Decimal form.
  t.method<"void setTenfoldValue(int)", &Decimal::setTenfoldValue>();
  // opEquals binds operator== and returns bool; opCmp binds compare, not an operator, and returns
  // an int. All six are const.
  t.method<"bool opEquals(int)const", overload<bool(int32_t) const>(&Decimal::operator==)>();
  t.method<"bool opEquals(float)const", overload<bool(float) const>(&Decimal::operator==)>();
  t.method<"bool opEquals(const ref Util.Decimal)const", overload<bool(const Decimal&) const>(&Decimal::operator==)>();
  t.method<"int opCmp(int)const", overload<int32_t(int32_t) const>(&Decimal::compare)>();
  t.method<"int opCmp(float)const", overload<int32_t(float) const>(&Decimal::compare)>();
  t.method<"int opCmp(const ref Util.Decimal)const", overload<int32_t(const Decimal&) const>(&Decimal::compare)>();
  // The op-named arithmetic binds the const operators, which return a new Decimal by value and
  // leave the receiver as it was. add and mul change the receiver in place.
  t.method<"const Util.Decimal opAdd(int)const", overload<Decimal(int32_t) const>(&Decimal::operator+)>();
  t.method<"const Util.Decimal opAdd(float)const", overload<Decimal(float) const>(&Decimal::operator+)>();
  t.method<"const Util.Decimal opAdd(const ref Util.Decimal)const",
           overload<Decimal(const Decimal&) const>(&Decimal::operator+)>();
  t.method<"const Util.Decimal opSub(int)const", overload<Decimal(int32_t) const>(&Decimal::operator-)>();
  t.method<"const Util.Decimal opSub(float)const", overload<Decimal(float) const>(&Decimal::operator-)>();
  t.method<"const Util.Decimal opSub(const ref Util.Decimal)const",
           overload<Decimal(const Decimal&) const>(&Decimal::operator-)>();
  t.method<"const Util.Decimal opMul(int)const", overload<Decimal(int32_t) const>(&Decimal::operator*)>();
  t.method<"const Util.Decimal opMul(float)const", overload<Decimal(float) const>(&Decimal::operator*)>();
  t.method<"const Util.Decimal opMul(const ref Util.Decimal)const",
           overload<Decimal(const Decimal&) const>(&Decimal::operator*)>();
  // Division likewise has int, float and Decimal divisors, each returning a new Decimal.
  t.method<"const Util.Decimal opDiv(int)const", overload<Decimal(int32_t) const>(&Decimal::operator/)>();
  t.method<"const Util.Decimal opDiv(float)const", overload<Decimal(float) const>(&Decimal::operator/)>();
  t.method<"const Util.Decimal opDiv(const ref Util.Decimal)const",
           overload<Decimal(const Decimal&) const>(&Decimal::operator/)>();
}

}  // namespace bind::util

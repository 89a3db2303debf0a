/*
 * Exposes the static easing functions of zem::InterpUtil under "Zem.InterpUtil".
 */
#include "bind/Registrar.h"
#include "bind/zem/Namespace.h"
#include "zem/InterpUtil.h"

namespace bind::zem {

void registerInterpUtil(talavm::VMCore& vm) {
  using ::zem::InterpUtil;
  // Holder has no C++ type: "Zem.InterpUtil" is only a name that groups static functions. Each
  // maps a float to a float, except the two LinearRatio forms, which take three floats.
  Holder<"Zem.InterpUtil"> t(vm);
  t.function<"float HermiteMinToMin(float)", &InterpUtil::HermiteMinToMin>();
  t.function<"float HermiteMinToMax(float)", &InterpUtil::HermiteMinToMax>();
  t.function<"float HermiteMaxToMin(float)", &InterpUtil::HermiteMaxToMin>();
  t.function<"float Linear(float)", &InterpUtil::Linear>();
  t.function<"float Square(float)", &InterpUtil::Square>();
  t.function<"float InvSquare(float)", &InterpUtil::InvSquare>();
  t.function<"float Triangle(float)", &InterpUtil::Triangle>();
  t.function<"float LinearRatio(float,float,float)", &InterpUtil::LinearRatio>();
  t.function<"float LinearRatioClamp(float,float,float)", &InterpUtil::LinearRatioClamp>();
}

}  // namespace bind::zem

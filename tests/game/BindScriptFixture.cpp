/*
 * Registers, in a test VM, the native namespaces and a "T.Out" probe through which scripts hand
 * values back to the test. Each probe function appends its argument to the matching list of the
 * Probe singleton, in call order. registerNamespaces registers the namespaces in one fixed order.
 */
#include "BindScriptFixture.h"

#include "bind/Registrar.h"
#include "bind/c2dw/Namespace.h"
#include "bind/browse/Namespace.h"
#include "bind/cocos2d/Namespace.h"
#include "bind/msg/Namespace.h"
#include "bind/review/Namespace.h"
#include "bind/save/Namespace.h"
#include "bind/sbw/Namespace.h"
#include "bind/social/Namespace.h"
#include "bind/snd/Namespace.h"
#include "bind/util/Namespace.h"
#include "bind/wipe/Namespace.h"

namespace gametest {

void registerProbe(talavm::VMCore& vm) {
  bind::Holder<"T.Out"> out(vm);
  out.function<"void f(float)", [](float v) { Probe::get().floats.push_back(v); }>();
  out.function<"void i(int)", [](std::int32_t v) { Probe::get().ints.push_back(v); }>();
  out.function<"void b(bool)", [](bool v) { Probe::get().bools.push_back(v); }>();
  out.function<"void v(const ref Zem.Vector2)", [](const zem::Vector2& v) { Probe::get().vectors.push_back(v); }>();
  out.function<"void box(const ref Zem.Aabb2)", [](const zem::Aabb2& v) { Probe::get().boxes.push_back(v); }>();
  out.function<"void p(object)", [](const void* p) { Probe::get().pointers.push_back(p); }>();
  // A null string is recorded as "(null)", so the test can tell it apart from an empty string.
  out.function<"void s(string)", [](const char* s) { Probe::get().texts.push_back(s ? s : "(null)"); }>();
}

// The scene host's order.
void BindScriptTest::registerNamespaces() {
  // Keep this order in step with the scene host.
  bind::registerBrowse(*core);
  bind::registerC2dw(*core);
  bind::cocos2d::registerNamespace(*core);
  bind::zem::registerNamespace(*core);
  bind::registerMsg(*core);
  bind::registerReview(*core);
  bind::registerSave(*core);
  bind::registerSbw(*core);
  bind::registerSnd(*core);
  bind::registerSocial(*core);
  bind::util::registerNamespace(*core);
  bind::registerWipe(*core);
}

}  // namespace gametest

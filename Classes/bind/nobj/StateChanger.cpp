/*
 * Binds the state changer to scripts as "NObj.StateChanger", with state queries and two setters
 * that read their arguments from the call context.
 */
#include "nobj/StateChanger.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"

namespace bind::nobj {

void registerStateChanger(talavm::VMCore& vm) {
  using ::nobj::StateChanger;
  RawptrType<"NObj.StateChanger", StateChanger> t(vm);
  t.method<"bool hasNextState()const", &StateChanger::hasNextState>();
  t.method<"void changeStateIfPossible()", &StateChanger::changeStateIfPossible>();
  t.method<"string currentStateName()const", &StateChanger::currentStateName>();
  // The lambda takes only the call context, so setNextState reads its string and register argument
  // from the context itself rather than as typed parameters.
  t.method<"void setNextState(string,register)",
           [](StateChanger* s, talavm::VMCallContext* context) { s->setNextState(context); }>();
  t.method<"void setCallback(object)",
           [](StateChanger* s, talavm::VMCallContext* context) { s->setCallback(context); }>();
}

}  // namespace bind::nobj

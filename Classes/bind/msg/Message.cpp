/*
 * Binds the message object to scripts as "Msg.Message", exposing start, per-frame update, show-all
 * and finished queries, and two ways to read the string.
 */
#include "msg/Message.h"

#include "bind/Registrar.h"
#include "bind/msg/Namespace.h"

namespace bind::msg {

void registerMessage(talavm::VMCore& vm) {
  using ::msg::Message;
  RawptrType<"Msg.Message", Message> t(vm);
  t.method<"void update()", &Message::update>();
  t.method<"void startIntermitMessage(string)", &Message::startIntermitMessage>();
  // startIntermitMessage and startIntermitMessageCore are separate natives; this binding forwards
  // the string to each as given.
  t.method<"void startIntermitMessageCore(string)", &Message::startIntermitMessageCore>();
  t.method<"void setDispAll()", &Message::setDispAll>();
  t.method<"bool isUpdatedString()const", &Message::isUpdatedString>();
  t.method<"bool isFinished()const", &Message::isFinished>();
  // The no-argument getString is const and the string-taking one is not, so both overload<>
  // signatures spell out their parameters and const qualifier.
  t.method<"string getString()const", overload<const char*() const>(&Message::getString)>();
  t.method<"string getString(string)", overload<const char*(const char*)>(&Message::getString)>();
  t.function<"Msg.Message New()", &Message::New>();
  t.function<"void Delete(Msg.Message)", &Message::Delete>();
}

}  // namespace bind::msg

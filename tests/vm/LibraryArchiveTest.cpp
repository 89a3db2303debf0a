// One archive that imports every declaration of the built-in "Tala" library, links, and runs script
// code that uses each of its types once, through windows built as compiled code builds them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LibraryDeclarations.h"
#include "LibraryScriptFixture.h"
#include "talavm/StateChangerClass.h"
#include "talavm/StateChangerRawptr2.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMTypeArg.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Collects the pointer passed to each N.Thing Delete call, in call order. It is a function-local
// static so the captureless lambda registered in SetUp can reach it, and SetUp clears it so every
// test starts with an empty list.
std::vector<void*>& deleted() {
  static std::vector<void*> list;
  return list;
}

// SetUp registers the native types, declares the script classes, imports every library
// declaration, defines one forwarding function per library member and builds with 128 registers.
// The test then calls those forwarders through the names kept in the string fields.
class LibraryArchive : public vmtest::LibraryScriptTest {
 protected:
  // Native types, the Delete function, the script classes and the imports are all set up before
  // build(128), so the first check in the test (no reports) covers linking of the whole library.
  void SetUp() override {
    deleted().clear();
    // N.Thing is an 8-byte raw pointer type whose Delete only records its argument; the
    // ManagedRawptr check near the end of the test compares this list with the address it handed
    // over.
    core->registerRawptr("N.Thing", 8);
    core->registerFunction("N.Thing", "void Delete(N.Thing)",
                           [](VMCallContext* c) { deleted().push_back(c->regPointer(0)); });
    // N.Pod is the state name given to StateChangerRawptr2.setNextState; the test then compares
    // exactly 8 bytes of the next state's data.
    core->registerStruct("N.Pod", 8);

    // T.Actor {int n}: bump() adds 1 (delegates), proc() adds 10 (fibers), stateA() adds 1000 (fiber
    // states), addTo(object,int) is a static that adds its second argument (calls by name).
    n = static_cast<uint8_t>(module.importName("T.Actor.n"));
    // Member indexes from importName are cast to one byte because the load/store member ops take
    // them as 8-bit operands.
    const auto a = static_cast<uint8_t>(module.importName("T.Walk.a"));
    // n is the class's only field; countOf reads an actor's first 4 bytes as this count.
    auto& actor = module.addClass("T.Actor").field("n", "int");
    // Each method adds a different amount so the count shows which path ran: a delegate call gives
    // 1, a fiber resume 10, a FiberState update 1000. Together with the 5 added by name, the count
    // ends at 1 + 10 + 1000 + 5 = 1016.
    for (const auto& [declaration, amount] :
         {std::pair{"void bump()", 1}, {"void proc()", 10}, {"void stateA()", 1000}}) {
      // The last argument, 2, is the register count: `this` sits in r0 and adds() uses r1 as
      // scratch.
      actor.function(declaration, talatest::kExport, adds(0, n, amount).ret().code(), 2);
    }
    CodeBuilder addTo;  // static: the actor in r0, the amount in r1
    // r0 holds the actor and r1 the amount, so the sum goes through r2, and the function needs
    // three registers.
    addTo.op(kOpLoad32Member, 2, 0, n).op(kOpAddInt, 2, 2, 1).op(kOpStore32Member, 0, 2, n).ret();
    actor.function("void addTo(T.Actor,int)", talatest::kExport, addTo.code(), 3);
    // machineChange passes 0, entry A, and the count then grows by 1000, which is stateA's amount.
    module.addClass("T.Actor.State", talatest::kEnum).entry("A", 0).entry("TERM", 1);
    // The test expects parse("green") to return 1, this enum's value for green; key 1 of the keyed
    // array is the same entry.
    module.addClass("T.Color", talatest::kEnum).entry("red", 0).entry("green", 1).entry("TERM", 2);
    // A state whose onStart adds 1 to its data.
    module.addClass("T.Walk", talatest::kStruct)
        .field("a", "int")
        .function("void onStart()", talatest::kExport, adds(0, a, 1).ret().code(), 2);

    // Linking resolves every declaration of the library.
    for (const vmtest::LibraryType& type : vmtest::library()) {
      // A declaration that fails to resolve during build shows up in reportTexts, which the test's
      // first assertion requires to be empty.
      for (const std::string& declaration : type.declarations) module.importFunction(type.name, declaration);
    }
    // Runs after the imports and classes exist, since the windows name T.Actor, T.Color, T.Walk
    // and N.Thing.
    defineCalls();
    build(128);
  }

  // r[object].member += amount, with r1 as scratch.
  CodeBuilder adds(uint8_t object, uint8_t member, int amount) {
    CodeBuilder code;
    // The amount goes through pool.kInt, so it is a constant operand here, while addTo adds the
    // value held in register 1.
    code.op(kOpLoad32Member, 1, object, member)
        .op(kOpAddInt, 1, 1, pool.kInt(amount))
        .op(kOpStore32Member, object, 1, member);
    return code;
  }

  std::string on(const std::string& declaration, const char* cls, const char* member,
                 const std::vector<In>& window) {
    // rfind with position 0 only matches at the start, so hasResult is false just for declarations
    // beginning with "void ". For example, "int arraySum(object)" gives true and "void
    // arrayAdd(object,int)" gives false.
    const bool hasResult = declaration.rfind("void ", 0) != 0;
    return forward(declaration, hasResult, cls, member, window);
  }

  // Each window lists the slots of the native call in order. For non-void members the first is
  // none(), the result slot; then comes `this` (a param, or newObject for constructors), then the
  // arguments. Static void members such as CallFunctionVoid and Start have no leading slot.
  void defineCalls() {
    // A T.Actor is made directly with kOpNew, without any library call.
    newActor =
        define("object newActor()",
               CodeBuilder().opBx(kOpNew, 0, static_cast<uint16_t>(module.importName("T.Actor"))).ret(), 1);
    arrayNew = on("object arrayNew()", "Tala.Array", "Tala.Array Generic(int)",
                  join(join({none()}, primitiveArg(kValueInt)), {word(2)}));
    arrayAdd = on("void arrayAdd(object,int)", "Tala.Array", "void add(register)", {param(0), param(1)});
    arraySum = on("int arraySum(object)", "Tala.Array", "register sum()const", {none(), param(0)});
    autoNew = on("object autoNew()", "Tala.AutoDeleteArray", "Tala.AutoDeleteArray Generic()",
                 join({none()}, primitiveArg(kValueObject)));
    autoAdd =
        on("void autoAdd(object,object)", "Tala.AutoDeleteArray", "void add(register)", {param(0), param(1)});
    autoCount = on("int autoCount(object)", "Tala.AutoDeleteArray", "int count()const", {none(), param(0)});
    // newObject("Tala.Delegate") supplies a fresh delegate as `this` for the constructor.
    delegateNew = on("object delegateNew()", "Tala.Delegate", "void this()", {newObject("Tala.Delegate")});
    // The method is named by text, "bump()", so delegateCall later adds 1 to the actor.
    delegateSet = on("void delegateSet(object,object)", "Tala.Delegate", "void set(string,object)",
                     {param(0), text("bump()"), param(1)});
    delegateCall = on("void delegateCall(object)", "Tala.Delegate", "void call()", {param(0)});
    // Parse is a static member of a holder type, so typeArg("T.Color") tells it which enum to
    // read.
    parse = on("int parse(string)", "Tala.Enum", "register Parse(string)",
               join(join({none()}, typeArg("T.Color")), {param(0)}));
    keyedNew = on("object keyedNew()", "Tala.EnumKeyArray", "Tala.EnumKeyArray Generic()",
                  join(join({none()}, typeArg("T.Color")), primitiveArg(kValueInt)));
    keyedSet = on("void keyedSet(object,int,int)", "Tala.EnumKeyArray", "void opIndexSet(register,register)",
                  {param(0), param(1), param(2)});
    keyedGet = on("int keyedGet(object,int)", "Tala.EnumKeyArray", "register opIndexGet(register)",
                  {none(), param(0), param(1)});
    // The fiber is bound to the actor through typeArg("T.Actor"); the test's first resume runs
    // proc and adds 10.
    fiberNew = on("object fiberNew(object)", "Tala.Fiber", "Tala.Fiber Generic(register)",
                  join(join({none()}, typeArg("T.Actor")), {param(0)}));
    fiberResume = on("bool fiberResume(object)", "Tala.Fiber", "bool resume()", {none(), param(0)});
    machineNew = on("object machineNew(object)", "Tala.FiberState", "Tala.FiberState Generic(register)",
                    join(join({none()}, typeArg("T.Actor")), {param(0)}));
    machineChange = on("void machineChange(object,int)", "Tala.FiberState", "void changeState(int)",
                       {param(0), param(1)});
    machinePre = on("void machinePre(object)", "Tala.FiberState", "void preUpdate()", {param(0)});
    machineUpdate = on("void machineUpdate(object)", "Tala.FiberState", "void update()", {param(0)});
    fixedMake =
        on("void fixedMake(object,string)", "Tala.FixedString", "void this(string)", {param(0), param(1)});
    fixedLength = on("int fixedLength(object)", "Tala.FixedString", "int length()const", {none(), param(0)});
    fixedWMake = on("void fixedWMake(object,wstring)", "Tala.FixedWString", "void this(wstring)",
                    {param(0), param(1)});
    fixedWLength =
        on("int fixedWLength(object)", "Tala.FixedWString", "int length()const", {none(), param(0)});
    // The holder owns the address given as N.Thing; _reset deletes it through N.Thing's Delete,
    // which records it.
    holderNew = on("object holderNew(object)", "Tala.ManagedRawptr", "Tala.ManagedRawptr Generic(register)",
                   join(join({none()}, typeArg("N.Thing")), {param(0)}));
    holderReset = on("void holderReset(object)", "Tala.ManagedRawptr", "void _reset()", {param(0)});
    // The object comes from CreateInstance with constructor "this(int)" and the word 1 as its
    // argument; the test casts the result to StateChangerClass.
    changerNew = on("object changerNew()", "Tala.VM", "object CreateInstance(string,string,...)",
                    {none(), text("Tala.StateChangerClass"), text("this(int)"), word(1)});
    // The next state is T.Walk with its data from the forwarder's second argument.
    // changeStateIfPossible then runs T.Walk.onStart on that data, turning 5 into 6.
    changerSet = on("void changerSet(object,object)", "Tala.StateChangerClass",
                    "void setNextState(string,register)", {param(0), text("T.Walk"), param(1)});
    changerChange = on("void changerChange(object)", "Tala.StateChangerClass", "void changeStateIfPossible()",
                       {param(0)});
    // `this` is a StateChangerRawptr2 the test builds on its own stack and passes by address.
    podSet = on("void podSet(object,object)", "Tala.StateChangerRawptr2",
                "void setNextState(string,register)", {param(0), text("N.Pod"), param(1)});
    // With format "n=%d" and 42, the string is "n=42", which stringLength reports as 4.
    stringFormat = on("object stringFormat(int)", "Tala.String", "Tala.String FromFormat(string,...)",
                      {none(), text("n=%d"), param(0)});
    stringLength = on("int stringLength(object)", "Tala.String", "int length()const", {none(), param(0)});
    sleep = on("void sleep()", "Tala.Thread", "void DebugSleep()", {});
    sizeOfWalk = on("int sizeOfWalk()", "Tala.VM", "int SizeOf(string)", {none(), text("T.Walk")});
    exists = on("bool exists()", "Tala.VM", "bool IsExistFunction(string)",
                {none(), text("T.Actor.addTo(T.Actor,int)")});
    // Static and void, so the first slot is the function name; the actor and the amount follow as
    // variadic arguments that reach addTo.
    callByName = on("void callByName(object,int)", "Tala.VM", "void CallFunctionVoid(string,...)",
                    {text("T.Actor.addTo(T.Actor,int)"), param(0), param(1)});
    enter = on("void enter(object)", "Tala.VM", "void MonitorEnter(object)", {param(0)});
    leave = on("void leave(object)", "Tala.VM", "void MonitorExit(object)", {param(0)});
    wstringNew = on("object wstringNew(wstring)", "Tala.WString", "void this(wstring)",
                    {newObject("Tala.WString"), param(0)});
    wstringLength = on("int wstringLength(object)", "Tala.WString", "int length()const", {none(), param(0)});
    gcStart = on("void gcStart()", "Tala.GC", "void Start()", {});
    gcCount = on("int gcCount()", "Tala.GC", "uint ExecuteCount()", {none()});
  }

  // Objects the test holds between calls are pinned, as a host pins what it keeps.
  void* object(const std::string& creator, const std::vector<uint64_t>& args = {}) {
    // The object is pinned right after creation, before the next call could run a collection;
    // gcStart later checks that pinned objects stay live.
    void* made = callObject(creator, args);
    EXPECT_NE(made, nullptr) << creator;
    core->disableObject(made);
    return made;
  }
  // int and bool results arrive in a 64-bit slot and are truncated to int32_t; bool results are
  // then masked with & 1.
  int32_t value(const std::string& name, const std::vector<uint64_t>& args = {}) {
    return static_cast<int32_t>(call(name, args));
  }
  static int32_t countOf(const void* actor) { return *static_cast<const int32_t*>(actor); }

  uint8_t n = 0;
  std::string newActor, arrayNew, arrayAdd, arraySum, autoNew, autoAdd, autoCount, delegateNew, delegateSet,
      delegateCall, parse, keyedNew, keyedSet, keyedGet, fiberNew, fiberResume, machineNew, machineChange,
      machinePre, machineUpdate, fixedMake, fixedLength, fixedWMake, fixedWLength, holderNew, holderReset,
      changerNew, changerSet, changerChange, podSet, stringFormat, stringLength, sleep, sizeOfWalk, exists,
      callByName, enter, leave, wstringNew, wstringLength, gcStart, gcCount;
};

TEST_F(LibraryArchive, EveryLibraryTypeLinksAndRuns) {
  // gtest streams the message only when the assertion fails, so reportTexts()[0] is read only when
  // the list is not empty.
  ASSERT_TRUE(reportTexts().empty()) << reportTexts()[0];

  void* array = object(arrayNew);
  // 3 + 4 + 5 = 12.
  for (uint64_t v : {3, 4, 5}) call(arrayAdd, {ref(array), v});
  EXPECT_EQ(value(arraySum, {ref(array)}), 12) << listing();

  void* owned = object(autoNew);
  // The inner object() pins the new actor before it is handed to the auto-delete array; the
  // expected count is 1.
  call(autoAdd, {ref(owned), ref(object(newActor))});
  EXPECT_EQ(value(autoCount, {ref(owned)}), 1);

  void* actor = object(newActor);
  void* delegate = object(delegateNew);
  call(delegateSet, {ref(delegate), ref(actor)});
  call(delegateCall, {ref(delegate)});
  EXPECT_EQ(countOf(actor), 1);

  EXPECT_EQ(value(parse, {ref(std::string("green"))}), 1);
  void* keyed = object(keyedNew);
  call(keyedSet, {ref(keyed), 1, 77});
  EXPECT_EQ(value(keyedGet, {ref(keyed), 1}), 77);

  void* fiber = object(fiberNew, {ref(actor)});
  // Only the low bit of the bool result is checked. The resume ran proc, so the count goes from 1
  // to 11.
  EXPECT_EQ(value(fiberResume, {ref(fiber)}) & 1, 1);
  EXPECT_EQ(countOf(actor), 11);

  void* machine = object(machineNew, {ref(actor)});
  // Steps run in order: changeState(0) selects A, preUpdate, then update runs stateA, giving 11 +
  // 1000 = 1011.
  call(machineChange, {ref(machine), 0});
  call(machinePre, {ref(machine)});
  call(machineUpdate, {ref(machine)});
  EXPECT_EQ(countOf(actor), 1011);

  // FixedString and FixedWString are pod types, so their storage is a host buffer passed by
  // address.
  alignas(8) char fixed[128];
  call(fixedMake, {ref(fixed), ref(std::string("seven"))});
  EXPECT_EQ(value(fixedLength, {ref(fixed)}), 5);
  alignas(8) char16_t fixedW[64];
  const std::u16string wide = u"wide";
  call(fixedWMake, {ref(fixedW), ref(wide.c_str())});
  EXPECT_EQ(value(fixedWLength, {ref(fixedW)}), 4);

  int thing = 0;
  void* holder = object(holderNew, {ref(&thing)});
  call(holderReset, {ref(holder)});
  EXPECT_EQ(deleted(), std::vector<void*>{&thing});

  void* changer = object(changerNew);
  // Two int32 make 8 bytes, the size sizeOfWalk expects for T.Walk; onStart raises the first one
  // from 5 to 6.
  const int32_t walk[2] = {5, 0};
  call(changerSet, {ref(changer), ref(walk)});
  call(changerChange, {ref(changer)});
  const auto* state = static_cast<StateChangerClass*>(changer);
  EXPECT_EQ(state->currentStateName(), std::string("T.Walk"));
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(state->currentData()), 6)
      << "onStart ran on the requested data";

  // A runner with 8 registers, made here because StateChangerRawptr2 is constructed with a core
  // and a runner.
  VMRunner own(core.get(), 8);
  StateChangerRawptr2 pod(core.get(), &own);
  const uint64_t podData = 0x1122334455667788;
  call(podSet, {ref(&pod), ref(&podData)});
  EXPECT_EQ(pod.nextStateName(), std::string("N.Pod"));
  EXPECT_EQ(std::memcmp(pod.nextData(), &podData, 8), 0);

  void* text = object(stringFormat, {42});
  EXPECT_EQ(value(stringLength, {ref(text)}), 4) << "n=42";

  call(sleep);
  EXPECT_EQ(value(sizeOfWalk), 8);
  EXPECT_EQ(value(exists) & 1, 1);
  // addTo is called by name with 5, so 1011 becomes 1016.
  call(callByName, {ref(actor), 5});
  EXPECT_EQ(countOf(actor), 1016);
  call(enter, {ref(actor)});
  // MonitorEnter puts the actor into the core's monitors and MonitorExit removes it, so the count
  // goes 1 then 0.
  EXPECT_EQ(core->monitors().count(actor), 1u);
  call(leave, {ref(actor)});
  EXPECT_EQ(core->monitors().count(actor), 0u);

  void* wtext = object(wstringNew, {ref(wide.c_str())});
  EXPECT_EQ(value(wstringLength, {ref(wtext)}), 4);

  // The count is read before Start, since earlier allocations may already have run a collection;
  // Start must add exactly one.
  const int32_t collections = value(gcCount);  // large objects may have collected already
  call(gcStart);
  EXPECT_EQ(value(gcCount), collections + 1);
  EXPECT_TRUE(isLive(actor) && isLive(changer) && isLive(wtext)) << "what is pinned survives";
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
  EXPECT_FALSE(runner->isStopped());
}

}  // namespace

// "Tala.StateChangerClass" driven as the characters drive it: states are script structs whose
// methods log, requested with their data and entered at a switch; and "Tala.StateChangerRawptr2".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LibraryVmFixture.h"
#include "talavm/StateChangerClass.h"
#include "talavm/StateChangerRawptr2.h"
#include "talavm/VMTypeArg.h"

namespace {

using talavm::StateChangerClass;
using talavm::VMCallContext;
using Strings = std::vector<std::string>;

// Prefix joined to member declarations to form the full names the fixture calls.
constexpr const char* kChanger = "Tala.StateChangerClass.";

// Mirrors T.Walk's layout: a at offset 0 and ref at offset 8, since script struct fields take
// whole words; 16 bytes in all.
struct WalkData {
  int32_t a;
  int32_t pad;
  void* ref;  // an object the state keeps
};
// Mirrors T.Run: b padded to one 8-byte word.
struct RunData {
  int32_t b;
  int32_t pad;  // script structs take whole words
};

class StateChanger : public vmtest::LibraryVmTest {
 protected:
  // States "T.Walk" (onStart, onEnd, tick), "T.Run" (onStart, dash), "T.Big" (128 bytes) and
  // "T.Huge" (136 bytes) without methods; the callback class "T.Watcher".
  void SetUp() override {
    auto& walk = module.addClass("T.Walk", talatest::kStruct);
    walk.field("a", "int").field("ref", "object");
    // The imported member index becomes the C operand of the member load and store ops. Hits are
    // logged as "tag:value of a".
    const int a = static_cast<int>(module.importName("T.Walk.a"));
    logMethod(walk, "void onStart()", "Walk.onStart", a);
    logMethod(walk, "void onEnd()", "Walk.onEnd", a);
    talatest::CodeBuilder tick;  // ++a, then log it
    // Register 0 holds the struct, a goes into r1 and is incremented by the constant 1 and stored
    // back, so each tick advances a and logs it.
    tick.op(talavm::kOpLoad32Member, 1, 0, static_cast<uint8_t>(a))
        .op(talavm::kOpAddInt, 1, 1, pool.kInt(1))
        .op(talavm::kOpStore32Member, 0, 1, static_cast<uint8_t>(a));
    emitHit(tick, "Walk.tick", a).ret();
    walk.function("void tick()", talatest::kExport, tick.code(), 4);

    auto& run = module.addClass("T.Run", talatest::kStruct);
    run.field("b", "int");
    const int b = static_cast<int>(module.importName("T.Run.b"));
    logMethod(run, "void onStart()", "Run.onStart", b);
    logMethod(run, "void dash()", "Run.dash", b);

    // With whole-word elements, 16 ints take 128 bytes, exactly the default buffer, and 17 take
    // 136, one word over.
    module.addClass("T.Big", talatest::kStruct).field("x", "int[16]");
    module.addClass("T.Huge", talatest::kStruct).field("x", "int[17]");
    // A class, not a struct: it serves as the callback, and as a state that must be refused.
    auto& watcher = module.addClass("T.Watcher");
    watcher.field("n", "int");
    logMethod(watcher, "void onStateChanged()", "Watcher.onStateChanged");
    build();
    // reportTexts()[0] is evaluated only when the assertion fails, so an empty list is not
    // indexed.
    ASSERT_TRUE(reportTexts().empty()) << reportTexts()[0];
  }

  // A pinned state changer built by the constructor of `declaration` ("this(int)" ...).
  StateChangerClass* newChanger(const std::string& declaration, const std::vector<uint64_t>& args,
                                bool reported = false) {
    // Pinned so the collector keeps the changer across calls. The words are this followed by the
    // constructor arguments. reported states whether the constructor is expected to stop the
    // runner.
    void* object = pinnedObject("Tala.StateChangerClass");
    std::vector<uint64_t> words{word(object)};
    words.insert(words.end(), args.begin(), args.end());
    EXPECT_EQ(callOn(kChanger + declaration, words).stopped, reported);
    return static_cast<StateChangerClass*>(object);
  }

  // The members as a script calls them.
  Call member(StateChangerClass* changer, const std::string& declaration,
              const std::vector<uint64_t>& args = {}) {
    // Member calls pass this first with no result slot. query() instead puts the result slot 0
    // before this.
    std::vector<uint64_t> words{word(changer)};
    words.insert(words.end(), args.begin(), args.end());
    return callOn(kChanger + declaration, words);
  }
  Call query(StateChangerClass* changer, const std::string& declaration) {
    return callOn(kChanger + declaration, {0, word(changer)});
  }
  std::string queryText(StateChangerClass* changer, const std::string& declaration) {
    // The result word is a char pointer; null is shown as "(null)" so comparisons never build a
    // std::string from null.
    const auto* text = reinterpret_cast<const char*>(query(changer, declaration).result);
    return text ? text : "(null)";
  }
  Call request(StateChangerClass* changer, const std::string& state, const void* data) {
    // The arguments are the state name and a pointer to the data to copy.
    return member(changer, "setNextState(string,register)", {word(state), word(data)});
  }
  void change(StateChangerClass* changer) { member(changer, "changeStateIfPossible()"); }
  void proc(StateChangerClass* changer, int index) {
    member(changer, "proc(int)", {static_cast<uint64_t>(index)});
  }
};

TEST_F(StateChanger, NewChangerHasNoStateAndDoesNothing) {
  StateChangerClass* changer = newChanger("this(int)", {2});
  EXPECT_EQ(query(changer, "hasNextState()const").result & 0xFF, 0u);
  EXPECT_EQ(queryText(changer, "currentStateName()const"), "(null)");
  EXPECT_EQ(queryText(changer, "nextStateName()const"), "(null)");
  proc(changer, 0);
  change(changer);
  EXPECT_TRUE(hits().empty());
  // Defaults: a 128-byte buffer, a proc count equal to the constructor argument, and a
  // 256-register runner.
  EXPECT_EQ(changer->stateBuffSize(), 128u);
  EXPECT_EQ(changer->procCount(), 2u);
  EXPECT_EQ(changer->runner()->registerCount(), 256u);
  // The static default is read from the low 32 bits of the result.
  EXPECT_EQ(callOn("Tala.StateChangerClass.StateBuffSizeDefault()", {0}).result & 0xFFFFFFFF, 128u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(StateChanger, SwitchesInOrderWithTypedDataAndProcsAcrossFrames) {
  StateChangerClass* changer = newChanger("this(int)", {2});
  void* watcher = pinnedObject("T.Watcher");
  member(changer, "setCallback(object)", {word(watcher)});
  member(changer, "setProc(int,string)", {0, word(std::string("tick"))});
  member(changer, "setProc(int,string)", {1, word(std::string("dash"))});

  WalkData walk{5, 0, nullptr};
  EXPECT_FALSE(request(changer, "T.Walk", &walk).stopped);
  walk.a = 99;  // the request copied the data
  EXPECT_EQ(query(changer, "hasNextState()const").result & 0xFF, 1u);
  EXPECT_EQ(queryText(changer, "nextStateName()const"), "T.Walk");
  EXPECT_TRUE(hits().empty()) << "nothing runs before the switch";

  // No previous state exists, so neither onEnd nor the callback runs, even though a watcher is
  // set.
  change(changer);  // the first entry: onStart only
  EXPECT_EQ(hits(), (Strings{"Walk.onStart:5"}));
  EXPECT_EQ(queryText(changer, "currentStateName()const"), "T.Walk");
  EXPECT_EQ(query(changer, "hasNextState()const").result & 0xFF, 0u);
  // Entering the walk moved its data to buffer half 1.
  EXPECT_EQ(changer->bufferIndex(), 1u);

  hits().clear();
  for (int frame = 0; frame < 2; ++frame) {
    proc(changer, 0);
    // Proc 1 names dash, which T.Walk lacks, so nothing runs and nothing is reported.
    proc(changer, 1);  // a walk has no dash
  }
  // a went from 5 to 6 to 7, so the two ticks worked on the same stored data.
  EXPECT_EQ(hits(), (Strings{"Walk.tick:6", "Walk.tick:7"})) << "the state's data lives on between frames";

  std::string during;
  // Records the current and next names while the callback runs.
  onHit() = [&](VMCallContext*, const std::string& tag) {
    if (tag == "Watcher.onStateChanged") {
      during = std::string(changer->currentStateName()) + " -> " + changer->nextStateName();
    }
  };
  RunData run{9, 0};
  request(changer, "T.Run", &run);
  hits().clear();
  change(changer);  // end, changed, flip, resolve, start
  EXPECT_EQ(hits(), (Strings{"Walk.onEnd:7", "Watcher.onStateChanged:0", "Run.onStart:9"}));
  EXPECT_EQ(during, "T.Walk -> T.Run") << "the callback sees the old state and the one being entered";
  // The index flips back to 0 for the run. nextData now points at the other half, which still
  // holds the walk's data: 5 plus two ticks makes 7.
  EXPECT_EQ(changer->bufferIndex(), 0u);
  EXPECT_EQ(reinterpret_cast<const WalkData*>(changer->nextData())->a, 7) << "the old data stays in its half";

  hits().clear();
  // Proc 0 (tick) is missing on T.Run and proc 1 now finds dash.
  proc(changer, 0);  // the procs were resolved again for the run
  proc(changer, 1);
  EXPECT_EQ(hits(), (Strings{"Run.dash:9"}));
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(StateChanger, StatesRequestTheirSuccessorsFromStartAndProcs) {
  StateChangerClass* changer = newChanger("this(int)", {1});
  member(changer, "setProc(int,string)", {0, word(std::string("tick"))});
  RunData run{3, 0};
  onHit() = [&](VMCallContext* context, const std::string& tag) {
    if (tag == "Walk.tick") changer->setNextState("T.Run", &run, context);
  };
  WalkData walk{1, 0, nullptr};
  request(changer, "T.Walk", &walk);
  // Enters the walk, ticks (which asks for the run) and enters the run right after.
  member(changer, "procAndChangeStatus(int)", {0});
  // a is 1 at onStart, the tick makes it 2, and onEnd logs 2. No callback is set, so no watcher
  // hit appears.
  EXPECT_EQ(hits(), (Strings{"Walk.onStart:1", "Walk.tick:2", "Walk.onEnd:2", "Run.onStart:3"}));
  EXPECT_EQ(changer->currentStateName(), std::string("T.Run"));

  // A request made in onStart is accepted and waits for the next switch.
  onHit() = [&](VMCallContext* context, const std::string& tag) {
    if (tag == "Walk.onStart") changer->setNextState("T.Run", &run, context);
  };
  request(changer, "T.Walk", &walk);
  change(changer);
  // The request made inside onStart stays pending after the switch that triggered it.
  EXPECT_EQ(queryText(changer, "nextStateName()const"), "T.Run");
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(StateChanger, RequestInOnEndIsRefusedAndStopsTheChangersRunner) {
  StateChangerClass* changer = newChanger("this(int)", {1});
  WalkData walk{1, 0, nullptr};
  RunData run{3, 0};
  request(changer, "T.Walk", &walk);
  change(changer);
  onHit() = [&](VMCallContext* context, const std::string& tag) {
    // T.Run is already pending while onEnd runs, so this request collides with it.
    if (tag == "Walk.onEnd") changer->setNextState("T.Big", &walk, context);
  };
  hits().clear();
  request(changer, "T.Run", &run);
  change(changer);
  // The report names the pending T.Run as "current".
  EXPECT_EQ(reportTexts(), (Strings{"State already setting. new[ T.Big ] current[ T.Run ]"}));
  EXPECT_EQ(vmtest::events()[0].runner, changer->runner()) << "the caller was the state's own runner";
  EXPECT_EQ(hits(), (Strings{"Walk.onEnd:1"})) << "the stopped runner runs no further state method";
  // The stop kept Run.onStart from logging, yet the switch to T.Run still completed.
  EXPECT_EQ(changer->currentStateName(), std::string("T.Run"));
}

TEST_F(StateChanger, StateDataMustFitTheBuffer) {
  struct Case {
    const char* constructor;
    std::vector<uint64_t> args;
    const char* state;
    const char* report;  // null: accepted
  };
  // The first argument is the proc count and the second the buffer size. T.Big fills the default
  // 128 bytes exactly, T.Huge needs 136, and T.Walk's 16 bytes do not fit an 8-byte buffer.
  const Case cases[] = {
      {"this(int)", {1}, "T.Big", nullptr},
      {"this(int)", {1}, "T.Huge", "dataSize(136) > STATE_BUFF_SIZE(128)"},
      {"this(int,int)", {1, 136}, "T.Huge", nullptr},
      {"this(int,int,int)", {1, 16, 32}, "T.Walk", nullptr},
      {"this(int,int,int)", {1, 8, 32}, "T.Walk", "dataSize(16) > STATE_BUFF_SIZE(8)"},
  };
  uint8_t data[136];
  // Bytes 1..136 make any copy detectable, and byte 0 nonzero makes "nothing copied" checkable.
  for (size_t i = 0; i < sizeof data; ++i) data[i] = static_cast<uint8_t>(i + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.constructor) + " " + c.state);
    vmtest::events().clear();
    hits().clear();
    StateChangerClass* changer = newChanger(c.constructor, c.args);
    // Size refusals are reported on the changer's own runner, so the calling script is not
    // stopped.
    EXPECT_FALSE(request(changer, c.state, data).stopped) << "the calling script goes on";
    // The state's data size, which is how many bytes the accepted request must have copied.
    const uint64_t size = static_cast<uint64_t>(core->sizeOf(c.state, false, {}, true));
    if (!c.report) {
      EXPECT_TRUE(reportTexts().empty());
      EXPECT_EQ(std::memcmp(changer->nextData(), data, size), 0);
      continue;
    }
    EXPECT_EQ(reportTexts(), Strings{c.report});
    EXPECT_EQ(vmtest::events()[0].runner, changer->runner());
    EXPECT_EQ(changer->nextData()[0], 0) << "nothing copied";
    // The switches still take place, but no state method runs on the stopped runner.
    change(changer);
    WalkData walk{4, 0, nullptr};
    request(changer, "T.Walk", &walk);
    change(changer);
    EXPECT_EQ(changer->currentStateName(), std::string("T.Walk"));
    EXPECT_EQ(changer->bufferIndex(), 0u);
    // The changer's runner is stopped, so the walk is entered without onStart logging.
    EXPECT_TRUE(hits().empty());
  }
}

TEST_F(StateChanger, RefusedRequestsStopTheCaller) {
  StateChangerClass* changer = newChanger("this(int)", {1});
  const WalkData walk{5, 0, nullptr};
  const RunData run{6, 0};
  struct Case {
    const char* state;
    const char* report;
  };
  for (const Case& c : {Case{"T.Nope", "Not found T.Nope"}, Case{"T.Watcher", "T.Watcher is not a struct"}}) {
    vmtest::events().clear();
    // An unknown name or a non-struct type stops the calling runner, unlike the size check.
    EXPECT_TRUE(request(changer, c.state, &walk).stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
    EXPECT_EQ(changer->nextStateName(), std::string(c.state)) << "the name stays pending";
    change(changer);
  }

  vmtest::events().clear();
  request(changer, "T.Walk", &walk);
  EXPECT_TRUE(request(changer, "T.Run", &run).stopped);
  EXPECT_EQ(reportTexts(), Strings{"State already setting. new[ T.Run ] current[ T.Walk ]"});
  hits().clear();
  change(changer);
  EXPECT_EQ(hits(), Strings{"Walk.onStart:5"}) << "the first request and its data stay";
}

TEST_F(StateChanger, GenericRequestTakesTheStateTypeArgument) {
  StateChangerClass* changer = newChanger("this(int)", {0});
  const auto requestOf = [&](talavm::VMObjectType* state, uint32_t word2, const void* data) {
    // The generic form takes the type pointer, a second word passed as given, and the data
    // pointer.
    return member(changer, "setNextState(register)", {word(state), word2, word(data)});
  };
  struct Case {
    talavm::VMObjectType* type;
    uint32_t kind;
    const char* report;
  };
  const WalkData walk{8, 0, nullptr};
  // A null type with kValueInt is reported as int. A class type is refused as not a struct.
  const Case cases[] = {
      {nullptr, talavm::kValueInt, "StateChangerClass.setNextState<State>(): int is not struct"},
      {type("T.Watcher"), 16, "StateChangerClass.setNextState<State>(): T.Watcher is not struct"},
  };
  for (const Case& c : cases) {
    vmtest::events().clear();
    EXPECT_TRUE(requestOf(c.type, c.kind, &walk).stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
    EXPECT_FALSE(changer->hasNextState()) << "nothing changes";
  }
  vmtest::events().clear();
  EXPECT_FALSE(requestOf(type("T.Walk"), 16, &walk).stopped);
  change(changer);
  EXPECT_EQ(hits(), Strings{"Walk.onStart:8"});
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(StateChanger, ProcNamesTakeEffectAtTheNextEntry) {
  StateChangerClass* changer = newChanger("this(int)", {2});
  member(changer, "setProc(int,string)", {1, word(std::string(30, 'p'))});
  // The stored proc name keeps at most 23 characters of the 30.
  EXPECT_EQ(std::string(changer->procEntry(1).name), std::string(23, 'p'));

  member(changer, "setProc(int,string)", {0, word(std::string("tick"))});
  WalkData walk{0, 0, nullptr};
  request(changer, "T.Walk", &walk);
  change(changer);
  member(changer, "setProc(int,string)", {0, word(std::string("onEnd"))});
  hits().clear();
  proc(changer, 0);
  // Procs resolve their functions when a state is entered, so renaming proc 0 has no effect until
  // then.
  EXPECT_EQ(hits(), Strings{"Walk.tick:1"}) << "the proc keeps its function until the next entry";
  request(changer, "T.Walk", &walk);
  change(changer);
  hits().clear();
  proc(changer, 0);
  // The second entry copied fresh walk data with a = 0, and proc 0 now runs onEnd.
  EXPECT_EQ(hits(), Strings{"Walk.onEnd:0"});

  // Indexes outside the table are refused on the calling runner.
  struct Case {
    std::string declaration;
    std::vector<uint64_t> args;
    const char* report;
  };
  const Case cases[] = {
      {"setProc(int,string)",
       {2, word(std::string("tick"))},
       "StateChangerClass.setProc(2): index out of range (procs: 2)"},
      {"proc(int)", {0xFFFFFFFF}, "StateChangerClass.proc(-1): index out of range (procs: 2)"},
      {"procAndChangeStatus(int)", {7}, "StateChangerClass.proc(7): index out of range (procs: 2)"},
  };
  for (const Case& c : cases) {
    vmtest::events().clear();
    EXPECT_TRUE(member(changer, c.declaration, c.args).stopped) << c.declaration;
    EXPECT_EQ(reportTexts(), Strings{c.report});
  }

  // Native code calling without a call context: still reported, to the VM.
  vmtest::events().clear();
  // A null context sends the report to the VM instead of a runner.
  changer->setProc(5, "tick", nullptr);
  changer->proc(-3, nullptr);
  EXPECT_EQ(reportTexts(), (Strings{"StateChangerClass.setProc(5): index out of range (procs: 2)",
                                    "StateChangerClass.proc(-3): index out of range (procs: 2)"}));
}

TEST_F(StateChanger, NegativeSizesAreRefusedAtConstruction) {
  // All three values are negative. Each gets its own report and the constructor stops the caller.
  StateChangerClass* changer = newChanger("this(int,int,int)", {0xFFFFFFFF, 0xFFFFFFF0, 0xFFFFFFFF}, true);
  EXPECT_EQ(reportTexts(), (Strings{"StateChangerClass.this(): registerCount(-1) is negative",
                                    "StateChangerClass.this(): stateBuffSize(-16) is negative",
                                    "StateChangerClass.this(): procCount(-1) is negative"}));
  // The counts fall back to 0 and the runner to 256 registers.
  EXPECT_EQ(changer->procCount(), 0u);
  EXPECT_EQ(changer->stateBuffSize(), 0u);
  EXPECT_EQ(changer->runner()->registerCount(), 256u);
}

TEST_F(StateChanger, CollectorSeesCallbackAndStateDataThroughTheChanger) {
  StateChangerClass* changer = newChanger("this(int)", {1});
  void* watcher = pinnedObject("T.Watcher");
  void* kept = pinnedObject("T.Watcher");
  member(changer, "setCallback(object)", {word(watcher)});
  WalkData walk{1, 0, kept};
  request(changer, "T.Walk", &walk);
  change(changer);
  // enableObject makes the two objects collectible again, so only the changer's references can
  // keep them live.
  core->enableObject(watcher);
  core->enableObject(kept);
  core->collector()->collect();
  EXPECT_TRUE(isLive(watcher));
  EXPECT_TRUE(isLive(kept)) << "state data is scanned";

  const talavm::VMRunner* own = changer->runner();
  // The data block starts at half 0. With index 1 and size 128, currentData is 128 bytes in, so
  // subtracting reaches the block's start.
  void* data = changer->currentData() - changer->bufferIndex() * changer->stateBuffSize();
  EXPECT_TRUE(isLive(data));
  core->enableObject(changer);
  core->collector()->collect();
  EXPECT_FALSE(isLive(changer));
  EXPECT_FALSE(isLive(data)) << "the finalizer frees the data block";
  EXPECT_FALSE(isListed(own)) << "and destroys the runner";
  EXPECT_FALSE(isLive(watcher));
  EXPECT_FALSE(isLive(kept));
  // The walk's onStart is the only hit, so destroying the changer never runs its state's onEnd.
  EXPECT_EQ(hits(), Strings{"Walk.onStart:1"}) << "onEnd is not called at the end";
}

TEST_F(StateChanger, CallbackWithoutOnStateChangedRunsNothing) {
  StateChangerClass* changer = newChanger("this(int)", {0});
  // A script-class object that has no onStateChanged member.
  void* other = pinnedObject("T.Script");
  member(changer, "setCallback(object)", {word(other)});
  EXPECT_FALSE(changer->onStateChanged().isValid());
  WalkData walk{1, 0, nullptr};
  RunData run{2, 0};
  request(changer, "T.Walk", &walk);
  change(changer);
  request(changer, "T.Run", &run);
  change(changer);
  EXPECT_EQ(hits(), (Strings{"Walk.onStart:1", "Walk.onEnd:1", "Run.onStart:2"}));
  // A null object clears the callback.
  member(changer, "setCallback(object)", {0});
  EXPECT_FALSE(changer->callback().isValid());
  EXPECT_TRUE(reportTexts().empty());
}

// Reuses the script module and helpers for the raw-pointer changer.
class StateChangerRawptr : public StateChanger {};

TEST_F(StateChangerRawptr, RequestsAPodStateOnce) {
  // Native structs of 16 bytes and of 136 bytes, one word past the 128-byte buffer.
  core->registerStruct("N.Pod", 16);
  core->registerStruct("N.BigPod", 136);
  talavm::VMRunner own(core.get(), 8);
  // Built directly in C++ over a runner the test owns.
  talavm::StateChangerRawptr2 changer(core.get(), &own);
  const auto set = [&](const char* state, const void* data) {
    return callOn("Tala.StateChangerRawptr2.setNextState(string,register)",
                  {word(&changer), word(state), word(data)});
  };
  const uint8_t pod[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const uint8_t other[16] = {};
  char name[] = "N.Pod";
  EXPECT_FALSE(set(name, pod).stopped);
  std::strcpy(name, "N.Xyz");  // the caller's text changes: the pending name was copied
  // A second request while one is pending is neither copied nor reported, and does not stop the
  // caller.
  EXPECT_FALSE(set("N.Pod", other).stopped);
  EXPECT_EQ(changer.nextStateName(), std::string("N.Pod"));
  EXPECT_EQ(std::memcmp(changer.nextData(), pod, 16), 0) << "the second request is ignored";
  EXPECT_TRUE(reportTexts().empty());

  struct Case {
    const char* state;
    const char* report;
  };
  // Each refusal uses a fresh changer and runner. The report lands on that runner, the caller goes
  // on, the name stays pending and no data is copied.
  for (const Case& c : {Case{"N.Nope", "Not found N.Nope"}, Case{"T.Walk", "T.Walk is not a pod"},
                        Case{"N.BigPod", "dataSize(136) > STATE_BUFF_SIZE(128)"}}) {
    vmtest::events().clear();
    talavm::VMRunner runner2(core.get(), 8);
    talavm::StateChangerRawptr2 fresh(core.get(), &runner2);
    EXPECT_FALSE(callOn("Tala.StateChangerRawptr2.setNextState(string,register)",
                        {word(&fresh), word(c.state), word(pod)})
                     .stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
    EXPECT_EQ(vmtest::events()[0].runner, &runner2) << "reported on the changer's runner";
    EXPECT_EQ(fresh.nextStateName(), std::string(c.state));
    EXPECT_EQ(fresh.nextData()[0], 0);
  }
}

}  // namespace

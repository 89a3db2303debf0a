// Every "Module.Script", "Module.Pedestal" and "Mapdata" member called once through the VM on live
// objects whose answers all differ, compared with the native answer or the effect it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CharaMembersFixture.h"
#include "b2dw/ContactInfo.h"
#include "bind/mapdata/Namespace.h"
#include "bind/module/Namespace.h"
#include "mapdata/PlacementData.h"
#include "module/Script.h"
#include "module/pedestal/PedestalSensor.h"
#include "physics/PhysicsFixture.h"
#include "support/csb/LayoutWriter.h"
#include "support/files/TempDir.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMRunner.h"

namespace {

using gametest::rawptr::argBool;
using gametest::rawptr::argInt;
using gametest::rawptr::argObject;
using gametest::rawptr::argText;
using gametest::Probe;
using gametest::rawptr::Arg;
using gametest::rawptr::Member;
using gametest::rawptr::Table;

// Registers both namespaces in the constructor, so every test here can bind their members before
// any table runs.
class ModuleMembersTest : public gametest::CharaMembersTest {
protected:
  ModuleMembersTest() {
    bind::registerModule(*core);
    bind::registerMapdata(*core);
  }
};

using Hits = std::vector<std::string>;

TEST_F(ModuleMembersTest, ScriptMembersThroughTheVm) {
  module::Script* script = nullptr;
  const void* made = nullptr;
  const void* other = nullptr;
  // The object is made only when the row is called, and it is kept in `other` so that row's check
  // can compare it.
  const auto customOf = [&](std::int32_t id) {
    return argObject([this, id, &other] { return other = custom(id); });
  };
  // The hits and whether the call has ended, after the row.
  const auto row = [&](const char* declaration, std::vector<Arg> args, Hits after, bool ended) {
    // `after` and `ended` are copied because they are temporaries. `script` is read by reference
    // when the check runs, after the fixture has made it.
    return Member{declaration, std::move(args), [&, after, ended](const Probe&) {
                              EXPECT_EQ(hits(), after);
                              EXPECT_EQ(script->script().isEnd(), ended);
                            }};
  };
  // Rows run in order on one object, so hits pile up. start(string) runs Exec's first slice;
  // update finishes it; start(string,string) with Exec logs exec1 again; stop ends it with no
  // exec2; Run ends at once after "run:0"; clear ends the restarted Exec with no new hit.
  const std::vector<Table> tables = {
      {"Module.Script",
       [&] { return static_cast<const void*>(script); },
       {
           {"void setObj(object)", {customOf(5)}, [&](const Probe&) {
              // Id 5 and id 6 give different objects, so setCallback cannot pass by writing the
              // target.
              EXPECT_EQ(script->script().target().get(), other);
              EXPECT_FALSE(script->script().callbackObject().isValid());
            }},
           {"void setCallback(object)", {customOf(6)}, [&](const Probe&) {
              EXPECT_EQ(script->script().callbackObject().get(), other);
              // A setCallback that also wrote the target would fail here.
              EXPECT_NE(script->script().target().get(), other);
            }},
           row("void start(string)", {argText("T.S")}, {"exec1:0"}, false),
           {"bool isEnd()const", {}, [&](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{false}); }},
           row("void update()", {}, {"exec1:0", "exec2:0"}, true),
           row("void start(string,string)", {argText("T.S"), argText("Exec")}, {"exec1:0", "exec2:0", "exec1:0"},
               false),
           row("void stop()", {}, {"exec1:0", "exec2:0", "exec1:0"}, true),
           row("void start(string,string)", {argText("T.S"), argText("Run")},
               {"exec1:0", "exec2:0", "exec1:0", "run:0"}, true),
           row("void start(string)", {argText("T.S")}, {"exec1:0", "exec2:0", "exec1:0", "run:0", "exec1:0"}, false),
           row("void clear()", {}, {"exec1:0", "exec2:0", "exec1:0", "run:0", "exec1:0"}, true),
           {"Module.Script New()", {}, [&](const Probe& p) {
              ASSERT_EQ(p.pointers.size(), 1u);
              made = p.pointers[0];
              ASSERT_NE(made, nullptr);
              // A fresh object has run nothing, so it reports an ended call.
              EXPECT_NE(made, script);
              EXPECT_TRUE(static_cast<module::Script*>(const_cast<void*>(made))->script().isEnd());
            }},
           {"void Delete(Module.Script)", {argObject([&] { return made; })}, [](const Probe&) {}},
       }},
  };
  // Only the Script declarations are imported. hits() is cleared after New, so only the rows' own
  // hits are compared.
  runTables({gametest::moduleImports()[1]}, tables, [&] {
    talavm::VMRunner caller(core.get(), 16);
    talavm::VMCallContext context(&caller);
    script = module::Script::New(&context);
    hits().clear();
  });
  module::Script::Delete(script);
}

TEST_F(ModuleMembersTest, PlacementDataMembersThroughTheVm) {
  // Group 1: a start at (1, 2) m, a seesaw (kind 12) and a lift (kind 530: a generator, no counter).
  csbsupport::Layout layout;
  // Three sprites give count() 2, so the start is kept apart from the actors.
  layout.root->add(csbsupport::sprite("Stage_PlayerStart_1").at(70, 140));
  layout.root->add(csbsupport::sprite("Seesaw01_A").at(210, 350).rotated(30).scaled(1.5f, 2.5f));
  layout.root->add(csbsupport::sprite("PropLiftL_1").at(490, 280).rotated(45).scaled(0.5f, 0.25f));
  const std::filesystem::path dir = talatest::makeTempDir("placement-members");
  const std::string file = (dir / "stage.csb").string();
  {
    // The ofstream temporary closes at the end of its statement, so the file is complete before
    // initialize reads it.
    const std::vector<std::uint8_t> bytes = csbsupport::writeLayout(layout);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  mapdata::PlacementData* data = nullptr;
  mapdata::PlacementData native;
  // A native object loaded from the same file supplies each expected answer.
  native.initialize(1, file.c_str());
  const void* made = nullptr;
  const auto same = [](auto answer, auto expected) {
    return [answer, expected](const Probe& p) { EXPECT_EQ(answer(p), expected); };
  };
  using Ints = std::vector<std::int32_t>;
  using Floats = std::vector<float>;
  ASSERT_EQ(native.count(), 2);
  // Unequal values mean a binding that swaps the two float getters, or the two flags, fails its
  // row.
  ASSERT_NE(native.scale(1), native.radAngle(1));
  ASSERT_NE(native.isNeedGenerator(), native.isNeedCounter());
  const auto ints = [](const Probe& p) { return p.ints; };
  const auto floats = [](const Probe& p) { return p.floats; };
  const auto bools = [](const Probe& p) { return p.bools; };
  const auto vectors = [](const Probe& p) { return p.vectors; };
  // initialize comes first, so every later row queries the loaded layout.
  const std::vector<Table> tables = {
      {"Mapdata.PlacementData",
       [&] { return static_cast<const void*>(data); },
       {
           {"void initialize(int,string)", {argInt(1), argText(file)}, [&](const Probe&) {
              EXPECT_EQ(data->count(), 2);
              EXPECT_EQ(data->actorKind(1), native.actorKind(1));
            }},
           {"Zem.Vector2 startPos()const", {}, same(vectors, std::vector<zem::Vector2>{native.startPos()})},
           {"int count()const", {}, same(ints, Ints{2})},
           {"int actorKind(int)const", {argInt(1)}, same(ints, Ints{native.actorKind(1)})},
           {"Zem.Vector2 position(int)const", {argInt(1)}, same(vectors, std::vector<zem::Vector2>{native.position(1)})},
           {"float scale(int)const", {argInt(1)}, same(floats, Floats{native.scale(1)})},
           {"float radAngle(int)const", {argInt(1)}, same(floats, Floats{native.radAngle(1)})},
           {"bool isNeedGenerator()const", {}, same(bools, std::vector<bool>{native.isNeedGenerator()})},
           {"bool isNeedCounter()const", {}, same(bools, std::vector<bool>{native.isNeedCounter()})},
           {"Mapdata.PlacementData New()", {}, [&](const Probe& p) {
              // A newly made object has loaded nothing, so its count is 0.
              ASSERT_EQ(p.pointers.size(), 1u);
              made = p.pointers[0];
              ASSERT_NE(made, nullptr);
              EXPECT_EQ(static_cast<const mapdata::PlacementData*>(made)->count(), 0);
            }},
           {"void Delete(Mapdata.PlacementData)", {argObject([&] { return made; })}, [](const Probe&) {}},
       }},
  };
  // The setup makes the object the table's accessor hands out. The object is deleted afterwards
  // and the temp directory is removed.
  runTables(gametest::mapdataImports(), tables, [&] { data = mapdata::PlacementData::New(); });
  mapdata::PlacementData::Delete(data);
  std::filesystem::remove_all(dir);
}

// A physics world owned by the VM fixture: static blocks 4 wide with their top at y = 0 and unit boxes
// resting on them, kept awake.
struct World : PhysicsFixture {
  // An empty TestBody lets the gtest fixture be held as a plain member, with SetUp and TearDown
  // driven by the test.
  void TestBody() override {}
  using PhysicsFixture::SetUp;
  using PhysicsFixture::TearDown;
  // The 4 by 1 shape is offset down by 0.5, which puts the block's top at y = 0.
  b2dw::Body* block(float x, std::int32_t category = 1) {
    b2dw::Body* body = staticBody({x, 0.0f}, bodyInfo(category));
    body->addRectShape({4.0f, 1.0f}, {0.0f, -0.5f}, shapeInfo(0.0f));
    body->setEnableUpdate(true);
    return body;
  }
  // The box's centre at y = 0.5 puts its bottom on the block's top. isNoSleep keeps it reporting
  // contacts while at rest.
  b2dw::Body* box(float x) {
    b2dw::BodyInfo info = bodyInfo();
    info.isNoSleep = true;
    b2dw::Body* body = dynamicBody({x, 0.5f}, info);
    body->addRectShape({1.0f, 1.0f}, {0.0f, 0.0f}, shapeInfo());
    body->setEnableUpdate(true);
    return body;
  }
  // Exposes the fixture's manager so tests can step the world.
  b2dw::Manager* manager() { return manager_; }
};

class PedestalMembersTest : public ModuleMembersTest {
protected:
  // Builds the physics world before any row runs.
  void SetUp() override { world.SetUp(); }
  // The sensor is deleted before the world it reads from is torn down.
  void TearDown() override {
    module::pedestal::PedestalSensor::Delete(sensor);
    world.TearDown();
  }
  World world;
  module::pedestal::PedestalSensor* sensor = nullptr;
};

// The six flags are asked in four states (new; on pedestal 7; on it and on the ground; gone up into the
// air), where every two of them differ at least once.
TEST_F(PedestalMembersTest, SensorMembersThroughTheVm) {
  using module::pedestal::PedestalSensor;
  // A reference, so assigning in the setup also sets the fixture member that TearDown deletes.
  module::pedestal::PedestalSensor*& s = sensor;
  b2dw::Body* onPedestal = nullptr;
  b2dw::Body* onGround = nullptr;
  const void* made = nullptr;
  // Each frame steps the world first, so the sensor's update sees the new contacts.
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      world.manager()->step();
      s->update();
    }
  };
  // Builds seven rows: the six flags plus pedestalId. `into` becomes the first row's before, so
  // the state changes once ahead of the group.
  const auto queries = [&](const std::function<void()>& into) {
    const std::pair<const char*, bool (PedestalSensor::*)() const> flags[] = {
        {"bool isOnPedestal()const", &PedestalSensor::isOnPedestal},
        {"bool isOnPedestalRaw()const", &PedestalSensor::isOnPedestalRaw},
        {"bool isOnGround()const", &PedestalSensor::isOnGround},
        {"bool isContactOther()const", &PedestalSensor::isContactOther},
        {"bool isContactPedestal()const", &PedestalSensor::isContactPedestal},
        {"bool isAir()const", &PedestalSensor::isAir}};
    std::vector<Member> rows;
    for (const auto& flag : flags) {
      const auto native = flag.second;
      // The member pointer is copied, and the expected value is taken from the live sensor when
      // the check runs, so it matches the state the VM saw.
      rows.push_back({flag.first, {}, [&s, native](const Probe& p) {
                        EXPECT_EQ(p.bools, std::vector<bool>{(s->*native)()});
                      }});
    }
    rows.push_back({"int pedestalId()const", {}, [&s](const Probe& p) {
                      EXPECT_EQ(p.ints, std::vector<std::int32_t>{s->pedestalId()});
                    }});
    rows.front().before = into;
    return rows;
  };
  // Bodies are made in the setup, after these rows, so the argument reads the pointer only when
  // the row runs.
  const auto body = [](b2dw::Body*& b) { return argObject([&b] { return static_cast<const void*>(b); }); };

  // The first group asks a new sensor that holds no bodies.
  std::vector<Member> rows = queries([] {});
  const std::vector<Member> acting = {
      {"void addBody(const B2dw.Body)", {body(onPedestal)}, [&](const Probe&) {
         ASSERT_EQ(s->bodyCount(), 1);
         EXPECT_EQ(s->entry(0).body, onPedestal);
       }},
      // Static mode takes the pedestal in the second update; without it the answer waits for the fourth.
      {"void setStaticMode(bool)", {argBool(true)}, [&](const Probe&) {
         // Two frames reach the pedestal in static mode. Turning it off again keeps the next
         // group's four-frame wait valid.
         frames(2);
         EXPECT_TRUE(s->isOnPedestalRaw());
         s->setStaticMode(false);
       }},
      {"void update()", {}, [&](const Probe&) { EXPECT_TRUE(s->isContactPedestal()); },
       [&] { world.manager()->step(); }},
  };
  rows.insert(rows.end(), acting.begin(), acting.end());
  // Four frames later the sensor counts as on pedestal 7.
  for (Member& row : queries([&] { frames(4); })) rows.push_back(std::move(row));
  rows.push_back({"void addBody(const B2dw.Body)", {body(onGround)}, [&](const Probe&) {
                    ASSERT_EQ(s->bodyCount(), 2);
                    EXPECT_EQ(s->entry(1).body, onGround);
                  }});
  // With the second box added, five more frames put the sensor on the pedestal and on the ground.
  for (Member& row : queries([&] { frames(5); })) rows.push_back(std::move(row));
  const std::vector<Member> more = {
      {"void setEnableOnPedestal(bool)", {argBool(false)}, [&](const Probe&) {
         EXPECT_FALSE(s->isOnPedestalRaw());
         // Setting it back to true puts the state back for the rows that follow.
         s->setEnableOnPedestal(true);
         EXPECT_TRUE(s->isOnPedestalRaw());
       }},
      {"void removeBody(const B2dw.Body)", {body(onGround)}, [&](const Probe&) {
         ASSERT_EQ(s->bodyCount(), 1);
         EXPECT_EQ(s->entry(0).body, onPedestal);
       }},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  for (Member& row : queries([&] {
         // Moving the box to y = 200 with no velocity, then running three frames, leaves the
         // sensor in the air.
         onPedestal->resetPosition({0.0f, 200.0f});
         onPedestal->resetVelocity({0.0f, 0.0f});
         frames(3);
       })) {
    rows.push_back(std::move(row));
  }
  rows.push_back({"Module.Pedestal.PedestalSensor New()", {}, [&](const Probe& p) {
                    ASSERT_EQ(p.pointers.size(), 1u);
                    made = p.pointers[0];
                    ASSERT_NE(made, nullptr);
                    EXPECT_EQ(static_cast<const PedestalSensor*>(made)->bodyCount(), 0);
                  }});
  // Deletes the object from the New row, so New must stay ahead of Delete.
  rows.push_back({"void Delete(Module.Pedestal.PedestalSensor)", {argObject([&] { return made; })},
                  [](const Probe&) {}});

  runTables({gametest::moduleImports()[0]},
            {{"Module.Pedestal.PedestalSensor", [&] { return static_cast<const void*>(s); }, rows}}, [&] {
              s = PedestalSensor::New();
              // Block 0 is marked as pedestal 7, and block 10 gets the ground category; a box
              // rests on each.
              world.block(0.0f)->contactInfo()->initPedestalInfo(7);
              world.block(10.0f, PedestalSensor::kGroundCategoryBit);
              onPedestal = world.box(0.0f);
              onGround = world.box(10.0f);
            });
}

}  // namespace

// The pedestal sensor on real physics steps: bodies resting on pedestals, on things that stand on
// pedestals, on the ground, touching category 4, asleep, moved and deleted; each scenario lists the
// updates in which the sensor's answers change.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "b2dw/ContactInfo.h"
#include "module/pedestal/PedestalSensor.h"

namespace {

using module::pedestal::PedestalSensor;
using Strings = std::vector<std::string>;

constexpr int32_t kGround = 0x1000;

// Helpers are public so that table rows (lambdas) can use them.
class PedestalSensorTest : public PhysicsFixture {
public:
  void TearDown() override {
    for (PedestalSensor* s : sensors_) PedestalSensor::Delete(s);
    PhysicsFixture::TearDown();
  }

  PedestalSensor* sensor() {
    sensors_.push_back(PedestalSensor::New());
    return sensors_.back();
  }

  // A static block 4 wide whose top is at y = 0, centred on x, of a category.
  b2dw::Body* block(float x, int32_t category = 1) {
    b2dw::Body* body = staticBody({x, 0.0f}, bodyInfo(category));
    body->addRectShape({4.0f, 1.0f}, {0.0f, -0.5f}, shapeInfo(0.0f));
    body->setEnableUpdate(true);
    return body;
  }
  b2dw::Body* pedestal(float x, int32_t id) {
    b2dw::Body* body = block(x);
    body->contactInfo()->initPedestalInfo(id);
    return body;
  }
  // A unit box resting on the surface at y = top, kept awake unless `sleeps`.
  b2dw::Body* box(float x, float top = 0.0f, int32_t category = 1, bool sleeps = false) {
    b2dw::BodyInfo info = bodyInfo(category);
    info.isNoSleep = !sleeps;
    b2dw::Body* body = dynamicBody({x, top + 0.5f}, info);
    body->addRectShape({1.0f, 1.0f}, {0.0f, 0.0f}, shapeInfo());
    body->setEnableUpdate(true);
    return body;
  }

  static void teleport(b2dw::Body* body, zem::Vector2 to) {
    body->resetPosition(to);
    body->resetVelocity({0.0f, 0.0f});
  }

  // Steps and updates `count` times; before each update `before(n)` runs (n from 1). Answers that
  // change are listed as "u<n> <answer>=<value>", the first update compared with a new sensor.
  Strings run(PedestalSensor* s, int count, const std::function<void(int)>& before = nullptr) {
    Strings changes;
    auto answers = [s] {
      return std::vector<std::pair<const char*, int>>{
          {"on", s->isOnPedestal()},         {"raw", s->isOnPedestalRaw()}, {"ground", s->isOnGround()},
          {"other", s->isContactOther()},    {"pedestal", s->isContactPedestal()}, {"air", s->isAir()},
          {"id", s->pedestalId()}};
    };
    auto last = answers();
    for (int n = 1; n <= count; ++n) {
      if (before) before(n);
      manager_->step();
      s->update();
      auto now = answers();
      for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].second != last[i].second) {
          changes.push_back("u" + std::to_string(n) + " " + now[i].first + "=" + std::to_string(now[i].second));
        }
      }
      last = now;
    }
    return changes;
  }

  std::vector<PedestalSensor*> sensors_;
};

TEST_F(PedestalSensorTest, ANewSensorAnswers) {
  PedestalSensor* s = sensor();
  EXPECT_TRUE(s->isContactOther());
  EXPECT_FALSE(s->isAir());
  EXPECT_EQ(s->pedestalId(), -1);
  EXPECT_FALSE(s->isOnPedestal());
  EXPECT_FALSE(s->isOnPedestalRaw());
  EXPECT_FALSE(s->isOnGround());
  EXPECT_FALSE(s->isContactPedestal());
}

TEST_F(PedestalSensorTest, Scenarios) {
  struct Row {
    const char* name;
    int updates;
    // Builds the scene and the sensor; answers what runs before each update.
    std::function<std::function<void(int)>(PedestalSensorTest&, PedestalSensor&)> setUp;
    Strings changes;
  };
  const Row rows[] = {
      {"resting on pedestal 7: on from the 4th update", 6,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         s.addBody(t.box(0.0f));
         return std::function<void(int)>();
       },
       {"u1 other=0", "u1 pedestal=1", "u4 on=1", "u4 raw=1", "u4 id=7"}},
      {"leaving the pedestal: 20 updates to leave, the id stays", 30,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         b2dw::Body* b = t.box(0.0f);
         s.addBody(b);
         return std::function<void(int)>([b](int n) {
           if (n == 6) teleport(b, {0.0f, 200.0f});
         });
       },
       {"u1 other=0", "u1 pedestal=1", "u4 on=1", "u4 raw=1", "u4 id=7", "u6 pedestal=0", "u6 air=1", "u25 on=0",
        "u25 raw=0"}},
      {"moving from pedestal 7 to pedestal 8", 10,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         t.pedestal(10.0f, 8);
         b2dw::Body* b = t.box(0.0f);
         s.addBody(b);
         return std::function<void(int)>([b](int n) {
           if (n == 6) teleport(b, {10.0f, 0.5f});
         });
       },
       {"u1 other=0", "u1 pedestal=1", "u4 on=1", "u4 raw=1", "u4 id=7", "u7 id=8"}},
      {"on pedestals 7 and 9 at once: the body reported last wins", 5,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         t.pedestal(10.0f, 9);
         s.addBody(t.box(0.0f));
         s.addBody(t.box(10.0f));
         return std::function<void(int)>();
       },
       {"u1 other=0", "u1 pedestal=1", "u4 on=1", "u4 raw=1", "u4 id=9"}},
      {"on a monument standing on pedestal 7", 6,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.block(0.0f)->contactInfo()->setMonumentInfo(7, true, false);
         s.addBody(t.box(0.0f));
         return std::function<void(int)>();
       },
       {"u1 other=0", "u4 on=1", "u4 raw=1", "u4 id=7"}},
      {"on an ornament: touching other", 6,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         b2dw::Body* ornament = t.block(0.0f);
         ornament->contactInfo()->initOrnamentInfo();
         ornament->contactInfo()->setMonumentInfo(7, true, false);
         s.addBody(t.box(0.0f));
         return std::function<void(int)>();
       },
       {"u1 air=1"}},
      {"ground from the 3rd update blocks the answer, not the raw flag", 8,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         t.block(10.0f, kGround);
         s.addBody(t.box(0.0f));
         s.addBody(t.box(10.0f));
         return std::function<void(int)>();
       },
       {"u1 pedestal=1", "u3 ground=1", "u4 raw=1"}},
      // The update in which the ground flag turns off still answers off: raw and ground were both on
      // in the update before.
      {"leaving the ground keeps the answer off one update longer", 27,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         t.block(10.0f, kGround);
         b2dw::Body* onGround = t.box(10.0f);
         s.addBody(t.box(0.0f));
         s.addBody(onGround);
         return std::function<void(int)>([onGround](int n) {
           if (n == 6) teleport(onGround, {10.0f, 200.0f});
         });
       },
       {"u1 pedestal=1", "u3 ground=1", "u4 raw=1", "u6 other=0", "u25 ground=0", "u26 on=1", "u26 id=7"}},
      {"ground without a direct pedestal contact turns the pedestal flag off", 30,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.block(0.0f)->contactInfo()->setMonumentInfo(7, true, false);
         t.block(10.0f, kGround);
         b2dw::Body* onGround = t.box(10.0f, 200.0f);
         s.addBody(t.box(0.0f));
         s.addBody(onGround);
         return std::function<void(int)>([onGround](int n) {
           if (n == 6) teleport(onGround, {10.0f, 0.5f});
         });
       },
       {"u1 other=0", "u4 on=1", "u4 raw=1", "u4 id=7", "u6 other=1", "u8 on=0", "u8 ground=1", "u28 raw=0"}},
      {"category 4 held for 20 updates", 50,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         t.block(10.0f, 4);
         b2dw::Body* onFour = t.box(10.0f, 200.0f);
         s.addBody(t.box(0.0f));
         s.addBody(onFour);
         return std::function<void(int)>([onFour](int n) {
           if (n == 6) teleport(onFour, {10.0f, 0.5f});
         });
       },
       {"u1 other=0", "u1 pedestal=1", "u4 on=1", "u4 raw=1", "u4 id=7", "u6 other=1", "u45 on=0", "u45 raw=0"}},
      {"static mode: on the pedestal flag at once, without a contact", 4,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         s.setStaticMode(true);
         s.addBody(t.box(0.0f, 200.0f));
         return std::function<void(int)>();
       },
       {"u1 other=0", "u1 air=1", "u2 raw=1"}},
      {"all asleep: the flags jump to their inputs", 5,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         b2dw::Body* b = t.box(0.0f, 0.0f, 1, true);
         s.addBody(b);
         return std::function<void(int)>([b](int n) {
           if (n == 3) b->setAwake(false);
         });
       },
       {"u1 other=0", "u1 pedestal=1", "u3 on=1", "u3 raw=1", "u3 id=7"}},
      // Off category 4 only from the end of the 1st update, the monument does not count yet (p is
      // false) while the body rests on it: the snap restores that contact, not p.
      {"asleep after one update on a monument: the pedestal flag takes the contact", 3,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.block(0.0f)->contactInfo()->setMonumentInfo(7, true, false);
         b2dw::Body* b = t.box(0.0f, 0.0f, 1, true);
         s.addBody(b);
         return std::function<void(int)>([b](int n) {
           if (n == 2) b->setAwake(false);
         });
       },
       {"u1 other=0", "u2 on=1", "u2 raw=1", "u2 id=7"}},
      {"asleep on the ground: the ground flag takes its input at once", 3,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.block(0.0f, kGround);
         b2dw::Body* b = t.box(0.0f, 0.0f, 1, true);
         s.addBody(b);
         return std::function<void(int)>([b](int n) {
           if (n == 2) b->setAwake(false);
         });
       },
       {"u2 ground=1"}},
      {"on-pedestal disabled", 6,
       [](PedestalSensorTest& t, PedestalSensor& s) {
         t.pedestal(0.0f, 7);
         s.addBody(t.box(0.0f));
         s.setEnableOnPedestal(false);
         return std::function<void(int)>();
       },
       {"u1 other=0", "u1 pedestal=1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PedestalSensor* s = sensor();
    const auto before = row.setUp(*this, *s);
    EXPECT_EQ(run(s, row.updates, before), row.changes);
    PedestalSensor::Delete(s);
    sensors_.pop_back();
    clearBodies();
  }
}

TEST_F(PedestalSensorTest, BodiesAddedTwiceAndRemoved) {
  PedestalSensor* s = sensor();
  b2dw::Body* b = box(0.0f);
  s->addBody(b);
  s->addBody(b);
  EXPECT_EQ(s->bodyCount(), 2);
  s->removeBody(b);
  EXPECT_EQ(s->bodyCount(), 1);
  s->removeBody(box(5.0f));
  EXPECT_EQ(s->bodyCount(), 1);
  for (int i = 0; i < 12; ++i) s->addBody(b);
  EXPECT_EQ(s->bodyCount(), PedestalSensor::kCapacity);
}

// A body deleted while watched leaves every sensor at once; nothing reads it when the manager frees
// it two steps later.
TEST_F(PedestalSensorTest, DeletedBodiesLeaveEverySensor) {
  PedestalSensor* a = sensor();
  PedestalSensor* c = sensor();
  pedestal(0.0f, 7);
  b2dw::Body* kept = box(10.0f);
  b2dw::Body* gone = b2dw::Body::New();
  gone->initForDynamicObject({0.0f, 0.5f}, bodyInfo());
  gone->addRectShape({1.0f, 1.0f}, {0.0f, 0.0f}, shapeInfo());
  gone->setEnableUpdate(true);
  a->addBody(gone);
  a->addBody(kept);
  a->addBody(gone);
  c->addBody(gone);
  manager_->step();
  a->update();
  b2dw::Body::Delete(gone);
  EXPECT_EQ(a->bodyCount(), 1);
  EXPECT_EQ(a->entry(0).body, kept);
  EXPECT_EQ(c->bodyCount(), 0);
  for (int i = 0; i < 4; ++i) {
    manager_->step();
    a->update();
    c->update();
  }

  // A body that never entered the world leaves too.
  b2dw::Body* unused = b2dw::Body::New();
  c->addBody(unused);
  b2dw::Body::Delete(unused);
  EXPECT_EQ(c->bodyCount(), 0);

  // When the manager goes, sensors let go of its bodies.
  clearBodies();
  a->addBody(box(0.0f));
  b2dw::Manager::Delete(manager_);
  manager_ = nullptr;
  EXPECT_EQ(a->bodyCount(), 0);
  a->update();
  manager_ = b2dw::Manager::New();

  // A sensor kept from the deleted manager hears of the bodies that the next one deletes.
  b2dw::Body* later = box(0.0f);
  std::erase(bodies_, later);
  a->addBody(later);
  b2dw::Body::Delete(later);
  EXPECT_EQ(a->bodyCount(), 0);
  manager_->step();
  manager_->step();
  a->update();
}

}  // namespace

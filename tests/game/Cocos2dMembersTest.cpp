// Every member of the "Cocos2d" reference types called once through the VM, row by row against the
// same call made natively: nodes, layers, labels and sprites under a moved, turned and scaled parent,
// with an anchor and a size that set the anchor-relative answers apart; the director, its view, the
// layout loader, draw nodes and touches. The value structs are answered in NamespaceAnswersTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/CCDrawNode.h"
#include "2d/CCLabel.h"
#include "2d/CCLayer.h"
#include "2d/CCSprite.h"
#include "MemberCallTable.h"
#include "SceneFixture.h"
#include "base/CCDirector.h"
#include "base/CCTouch.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "engine/FilesTempDir.h"
#include "platform/CCFileUtils.h"
#include "support/csb/LayoutWriter.h"
#include "support/engine/HeadlessView.h"

namespace {

using cocos2d::Node;
using cocos2d::Vec2;
using gametest::Answer;
using gametest::B;
using gametest::F;
using gametest::I;
using gametest::MemberTable;
using gametest::none;
using gametest::of;
using gametest::P;
using gametest::pointer;
using gametest::realText;

// The TrueType font that both the subject label and the CreateWithTTF row load, so both sides
// render text from one file.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Text form of a vector, taken from of() so it matches the way answers are written.
std::string vec(const Vec2& v) {
  return of(v).text;
}

// What a node made by a creation static is: its class, its size and, for a label, its text.
std::string madeNode(const Node* node) {
  // Labels are checked first and described by their text; sprites and layers by content size; draw
  // nodes by class alone; anything else as a plain node with its child count.
  if (const auto* label = dynamic_cast<const cocos2d::Label*>(node))
    return "new label \"" + label->getString() + "\"";
  const std::string size =
      realText(node->getContentSize().width) + "x" + realText(node->getContentSize().height);
  if (dynamic_cast<const cocos2d::Sprite*>(node)) return "new sprite " + size;
  if (dynamic_cast<const cocos2d::DrawNode*>(node)) return "new draw node";
  if (dynamic_cast<const cocos2d::Layer*>(node)) return "new layer " + size;
  return "new node " + std::to_string(node->getChildrenCount()) + " children";
}

// A node of the class under test under a parent moved, turned and scaled in the running scene; the node
// is moved, turned, skewed, scaled apart in X and Y, anchored off centre, raised in Z and has a child.
struct NodeSubject {
  // The parent at (20,-10), turned 15 degrees and scaled 1.5, keeps the space conversions from
  // being identities; the anchor (0.25,0.75) on a 40x30 node puts the anchor point at (10,22.5),
  // so the AR conversions differ from the plain ones.
  NodeSubject(cocos2d::Scene* scene, const std::function<Node*()>& create) {
    parent = Node::create();
    parent->setName("parent");
    parent->setPosition(20, -10);
    parent->setRotation(15);
    parent->setScale(1.5f);
    scene->addChild(parent);
    node = create();
    node->setName("subject");
    node->setPosition(7, 3);
    node->setAnchorPoint(Vec2(0.25f, 0.75f));
    node->setContentSize(cocos2d::Size(40, 30));
    node->setRotation(30);
    node->setScaleX(1.25f);
    node->setScaleY(0.8f);
    node->setPositionZ(4);
    parent->addChild(node);
    // kid, added at local Z 3, gives getChildByName and removeChild a known child.
    kid = Node::create();
    kid->setName("kid");
    node->addChild(kid, 3);
    loose = Node::create();
    loose->setName("loose");
    // loose has no parent, so it is retained to stay alive until the destructor releases it; the
    // addChild rows attach it to the subject.
    loose->retain();
    // A new Touch starts with one reference, which the destructor releases; its point (50,60)
    // feeds both touch conversions.
    touch = new cocos2d::Touch();
    touch->setTouchInfo(0, 50, 60);
  }
  ~NodeSubject() {
    // Taking the parent out of the scene also drops the subject and kid, which the parent holds as
    // children.
    parent->removeFromParent();
    loose->release();
    touch->release();
  }

  const void* handle() const { return node; }
  // The four known nodes are reported by name; any other pointer is taken to be a Node made by a
  // creation static and described by madeNode.
  std::string name(const void* p) const {
    if (!p) return "null";
    for (const Node* known : {parent, node, kid, loose}) {
      if (p == known) return known->getName();
    }
    return madeNode(static_cast<const Node*>(p));
  }
  // Collects every property a row can change into one string: position, Z, both rotation skews,
  // skews, scales, anchor, visibility, parent, and each child with its local Z, marked off when
  // not running.
  std::string observe() const {
    std::string s = "at " + vec(node->getPosition()) + " z " + realText(node->getPositionZ()) + " rotation " +
                    realText(node->getRotationSkewX()) + "," + realText(node->getRotationSkewY()) + " skew " +
                    realText(node->getSkewX()) + "," + realText(node->getSkewY()) + " scale " +
                    realText(node->getScaleX()) + "," + realText(node->getScaleY()) + " anchor " +
                    vec(node->getAnchorPoint()) + (node->isVisible() ? " shown" : " hidden") + " under " +
                    (node->getParent() ? node->getParent()->getName() : "none") + "; children";
    for (const Node* child : node->getChildren())
      s += " " + child->getName() + "@" + std::to_string(child->getLocalZOrder()) +
           (child->isRunning() ? "" : " off");
    if (const auto* label = dynamic_cast<const cocos2d::Label*>(node)) s += "; text " + label->getString();
    return s;
  }

  Node* parent = nullptr;
  Node* node = nullptr;
  Node* kid = nullptr;
  Node* loose = nullptr;
  cocos2d::Touch* touch = nullptr;
};

class Cocos2dNodeMembersTest : public gametest::MemberTableTest<gametest::SceneScriptTest> {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    // When the base fixture skipped the test, nothing else is set up.
    if (IsSkipped()) return;
    // dot holds the path returned by writePixel, which the Sprite Create(string) row loads.
    dot = writePixel("dot.png", 10, 200, 30);
    build();
  }

  // Finds the declared interface of the named type and makes each subject with the given creator
  // in the fixture's scene; this is captured, so the table cannot outlive the fixture.
  MemberTable<NodeSubject> tableOf(const std::string& name, std::function<Node*()> create) {
    MemberTable<NodeSubject> table;
    table.type = gametest::typeNamed(gametest::cocos2dInterface(), name);
    table.make = [this, create] { return std::make_unique<NodeSubject>(scene, create); };
    return table;
  }

  std::string dot;
};

// The list covers the reference types tabled in this file and the three value structs answered
// elsewhere.
TEST(Cocos2dMemberTables, EveryReferenceTypeHasATable) {
  // The value structs "Cocos2d.Size", "Cocos2d.Vec2" and "Cocos2d.Vec3" are answered in NamespaceAnswersTest.
  gametest::expectEveryTypeTabled(
      gametest::cocos2dInterface(),
      {"Cocos2d.CSLoader", "Cocos2d.Director", "Cocos2d.DrawNode", "Cocos2d.GLView", "Cocos2d.INode",
       "Cocos2d.Label", "Cocos2d.Layer", "Cocos2d.Node", "Cocos2d.Size", "Cocos2d.Sprite", "Cocos2d.Touch",
       "Cocos2d.Vec2", "Cocos2d.Vec3"});
}

using S = NodeSubject;
// Turns a fixed list of argument slots into a row's argument maker for a NodeSubject.
auto w(std::vector<std::uint64_t> slots) {
  return gametest::with<S>(std::move(slots));
}
// Parameters of type const ref Vec2 receive a pointer to this point.
const Vec2 kPoint(11, -6);

TEST_F(Cocos2dNodeMembersTest, EveryNodeMemberReachesItsNative) {
  auto table = tableOf("Cocos2d.Node", [] { return Node::create(); });
  auto pt = [](S&) { return std::vector{P(&kPoint)}; };
  // Each row gives the script signature, the argument maker and the native call; void members call
  // the native method and then answer none() through the comma operator, and getters wrap their
  // value with of() or pointer(); setVisibility maps to the native setVisible.
  table.rows = {
      {"Cocos2d.Size getContentSize()", w({}), [](S& s) { return of(s.node->getContentSize()); }},
      {"Cocos2d.Node getChildByName(string)", w({P("kid")}),
       [](S& s) { return pointer(s.node->getChildByName("kid")); }},
      {"Cocos2d.Node getParent()", w({}), [](S& s) { return pointer(s.node->getParent()); }},
      {"Cocos2d.Vec2 getPosition()", w({}), [](S& s) { return of(s.node->getPosition()); }},
      {"void setPosition(const ref Cocos2d.Vec2)", pt,
       [](S& s) { return s.node->setPosition(kPoint), none(); }},
      {"void setPosition(float,float)", w({F(-2.5f), F(9.0f)}),
       [](S& s) { return s.node->setPosition(-2.5f, 9.0f), none(); }},
      {"void setPositionZ(float)", w({F(0.75f)}), [](S& s) { return s.node->setPositionZ(0.75f), none(); }},
      {"void setRotation(float)", w({F(0.75f)}), [](S& s) { return s.node->setRotation(0.75f), none(); }},
      {"void setSkewX(float)", w({F(0.75f)}), [](S& s) { return s.node->setSkewX(0.75f), none(); }},
      {"void setSkewY(float)", w({F(0.75f)}), [](S& s) { return s.node->setSkewY(0.75f), none(); }},
      {"void setVisibility(bool)", w({B(false)}), [](S& s) { return s.node->setVisible(false), none(); }},
      {"void setScaleX(float)", w({F(0.75f)}), [](S& s) { return s.node->setScaleX(0.75f), none(); }},
      {"void setScale(float)", w({F(0.75f)}), [](S& s) { return s.node->setScale(0.75f), none(); }},
      {"bool isVisible()const", w({}), [](S& s) { return of(s.node->isVisible()); }},
      {"float getRotation()", w({}), [](S& s) { return of(s.node->getRotation()); }},
      {"float getPositionZ()", w({}), [](S& s) { return of(s.node->getPositionZ()); }},
      {"float getScale()", w({}), [](S& s) { return of(s.node->getScale()); }},
      {"void addChild(Cocos2d.INode)", [](S& s) { return std::vector{P(s.loose)}; },
       [](S& s) { return s.node->addChild(s.loose), none(); }},
      {"void addChild(Cocos2d.INode,int)",
       [](S& s) {
         // loose is added with local Z 7.
         return std::vector{P(s.loose), I(7)};
       },
       [](S& s) { return s.node->addChild(s.loose, 7), none(); }},
      {"void removeFromParentAndCleanup(bool)", w({B(false)}),
       [](S& s) { return s.node->removeFromParentAndCleanup(false), none(); }},
      {"Cocos2d.Vec2 convertToNodeSpace(const ref Cocos2d.Vec2)", pt,
       [](S& s) { return of(s.node->convertToNodeSpace(kPoint)); }},
      {"Cocos2d.Vec2 convertToWorldSpace(const ref Cocos2d.Vec2)", pt,
       [](S& s) { return of(s.node->convertToWorldSpace(kPoint)); }},
      {"Cocos2d.Vec2 convertToNodeSpaceAR(const ref Cocos2d.Vec2)", pt,
       [](S& s) { return of(s.node->convertToNodeSpaceAR(kPoint)); }},
      {"Cocos2d.Vec2 convertToWorldSpaceAR(const ref Cocos2d.Vec2)", pt,
       [](S& s) { return of(s.node->convertToWorldSpaceAR(kPoint)); }},
      {"Cocos2d.Vec2 convertTouchToNodeSpace(Cocos2d.Touch)", [](S& s) { return std::vector{P(s.touch)}; },
       [](S& s) { return of(s.node->convertTouchToNodeSpace(s.touch)); }},
      {"Cocos2d.Vec2 convertTouchToNodeSpaceAR(Cocos2d.Touch)", [](S& s) { return std::vector{P(s.touch)}; },
       [](S& s) { return of(s.node->convertTouchToNodeSpaceAR(s.touch)); }},
  };
  checkMembers(table);
}

TEST_F(Cocos2dNodeMembersTest, EveryLayerMemberReachesItsNative) {
  // Create is a creation static, and like every creation row in this file its row ends with
  // nullptr and true.
  auto table = tableOf("Cocos2d.Layer", [] { return cocos2d::Layer::create(); });
  table.rows = {
      {"void addChild(Cocos2d.INode)", [](S& s) { return std::vector{P(s.loose)}; },
       [](S& s) { return s.node->addChild(s.loose), none(); }},
      {"void addChild(Cocos2d.INode,int)",
       [](S& s) {
         return std::vector{P(s.loose), I(7)};
       },
       [](S& s) { return s.node->addChild(s.loose, 7), none(); }},
      {"void removeChild(Cocos2d.INode,bool)",
       [](S& s) {
         // kid is removed with cleanup set to true on both sides.
         return std::vector{P(s.kid), B(true)};
       },
       [](S& s) { return s.node->removeChild(s.kid, true), none(); }},
      {"void setPosition(const ref Cocos2d.Vec2)", [](S&) { return std::vector{P(&kPoint)}; },
       [](S& s) { return s.node->setPosition(kPoint), none(); }},
      {"Cocos2d.Vec2 getPosition()", w({}), [](S& s) { return of(s.node->getPosition()); }},
      {"Cocos2d.Layer Create()", w({}), [](S&) { return pointer(cocos2d::Layer::create()); }, nullptr, true},
  };
  checkMembers(table);
}

TEST_F(Cocos2dNodeMembersTest, EveryLabelMemberReachesItsNative) {
  auto table = tableOf("Cocos2d.Label", [] {
    // The subject label starts as "Hi" at size 12, so setText to "Bye" shows in the observed text.
    return cocos2d::Label::createWithTTF("Hi", kFont, 12, cocos2d::Size::ZERO, cocos2d::TextHAlignment::LEFT,
                                         cocos2d::TextVAlignment::TOP);
  });
  table.rows = {
      {"void setPosition(const ref Cocos2d.Vec2)", [](S&) { return std::vector{P(&kPoint)}; },
       [](S& s) { return s.node->setPosition(kPoint), none(); }},
      {"void setScale(float)", w({F(0.75f)}), [](S& s) { return s.node->setScale(0.75f), none(); }},
      {"void setRotation(float)", w({F(0.75f)}), [](S& s) { return s.node->setRotation(0.75f), none(); }},
      {"void setText(string)", w({P("Bye")}),
       [](S& s) { return static_cast<cocos2d::Label*>(s.node)->setString("Bye"), none(); }},
      {"void setVisible(bool)", w({B(false)}), [](S& s) { return s.node->setVisible(false), none(); }},
      {"Cocos2d.Label CreateWithTTF(string,string,float)", w({P("Ho"), P(kFont), F(9)}),
       [](S&) {
         // The native side fills in what the three-argument script call leaves out: a zero size
         // and left, top alignment.
         return pointer(cocos2d::Label::createWithTTF("Ho", kFont, 9, cocos2d::Size::ZERO,
                                                      cocos2d::TextHAlignment::LEFT,
                                                      cocos2d::TextVAlignment::TOP));
       },
       nullptr, true},
  };
  checkMembers(table);
}

TEST_F(Cocos2dNodeMembersTest, EverySpriteMemberReachesItsNative) {
  // The subject sprite starts with no image; Create(string) loads the dot file.
  auto table = tableOf("Cocos2d.Sprite", [] { return cocos2d::Sprite::create(); });
  table.rows = {
      {"void setPosition(const ref Cocos2d.Vec2)", [](S&) { return std::vector{P(&kPoint)}; },
       [](S& s) { return s.node->setPosition(kPoint), none(); }},
      {"void setScale(float)", w({F(0.75f)}), [](S& s) { return s.node->setScale(0.75f), none(); }},
      {"void setRotation(float)", w({F(0.75f)}), [](S& s) { return s.node->setRotation(0.75f), none(); }},
      {"void setAnchorPoint(const ref Cocos2d.Vec2)", [](S&) { return std::vector{P(&kPoint)}; },
       [](S& s) { return s.node->setAnchorPoint(kPoint), none(); }},
      {"Cocos2d.Size getContentSize()", w({}), [](S& s) { return of(s.node->getContentSize()); }},
      {"Cocos2d.Sprite Create()", w({}), [](S&) { return pointer(cocos2d::Sprite::create()); }, nullptr,
       true},
      {"Cocos2d.Sprite Create(string)", [this](S&) { return std::vector{P(dot.c_str())}; },
       [this](S&) { return pointer(cocos2d::Sprite::create(dot)); }, nullptr, true},
  };
  checkMembers(table);
}

// The director with a headless view of its own, a touch, and a layout file for the loader.
struct EngineSubject {
  // A headless 720x1280 view becomes the director's GL view with a matching design size, and
  // updateSafeArea applies the insets just set before any row runs.
  explicit EngineSubject(const std::string& cls) {
    director = cocos2d::Director::getInstance();
    view = enginesupport::HeadlessView::create(720, 1280);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(720, 1280, cocos2d::ResolutionPolicy::SHOW_ALL);
    view->setSafeAreaInsets({40, 10, 30, 20});
    view->updateSafeArea();
    // Touch id 3 at (12,34), released in the destructor.
    touch = new cocos2d::Touch();
    touch->setTouchInfo(3, 12, 34);
    // self picks the receiver by class; for CSLoader, DrawNode and INode it stays null, since
    // their rows are statics or absent.
    if (cls == "Cocos2d.Director") self = director;
    if (cls == "Cocos2d.GLView") self = view;
    if (cls == "Cocos2d.Touch") self = touch;
  }
  // Only the touch is released here; the view is left to the director.
  ~EngineSubject() { touch->release(); }

  const void* handle() const { return self; }
  std::string name(const void* p) const {
    if (!p) return "null";
    if (p == director) return "director";
    if (p == view) return "view";
    if (p == cocos2d::CSLoader::getInstance()) return "loader";
    return madeNode(static_cast<const Node*>(p));
  }
  // Frame size, the tall flag, design size and the resolution policy as an int: the state the
  // GLView rows change.
  std::string observe() const {
    const cocos2d::Size frame = view->getFrameSize();
    const cocos2d::Size design = view->getDesignResolutionSize();
    return "frame " + realText(frame.width) + "x" + realText(frame.height) +
           (view->isIPhoneX() ? " tall" : "") + " design " + realText(design.width) + "x" +
           realText(design.height) + " policy " +
           std::to_string(static_cast<int>(view->getResolutionPolicy()));
  }

  cocos2d::Director* director = nullptr;
  cocos2d::GLView* view = nullptr;
  cocos2d::Touch* touch = nullptr;
  const void* self = nullptr;
};

class Cocos2dEngineMembersTest : public gametest::MemberTableTest<gametest::BindScriptTest> {
 protected:
  void SetUp() override {
    // FileUtils is recreated with its root at the temporary directory, and Two.csb is written
    // there so that CreateNode can find it by its bare name.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    csbsupport::Layout layout;
    layout.root->add(csbsupport::node("A")).add(csbsupport::node("B"));
    ASSERT_TRUE(csbsupport::saveLayout(layout, dir.path() + "Two.csb"));
    build();
  }
  void TearDown() override {
    // mainLoop() after end() lets the director finish shutting down before FileUtils is destroyed.
    cocostudio::destroyCocosStudio();
    auto* director = cocos2d::Director::getInstance();
    director->end();
    director->mainLoop();
    cocos2d::FileUtils::destroyInstance();
  }

  // The table of the engine type `name`.
  static MemberTable<EngineSubject> tableOf(const std::string& name) {
    MemberTable<EngineSubject> table;
    table.type = gametest::typeNamed(gametest::cocos2dInterface(), name);
    // name is captured by value because the argument is a reference that does not outlive this
    // call.
    table.make = [name] { return std::make_unique<EngineSubject>(name); };
    return table;
  }

  files_test::TempDir dir;
};

TEST_F(Cocos2dEngineMembersTest, EveryDirectorViewLoaderDrawNodeAndTouchMemberReachesItsNative) {
  using E = EngineSubject;
  auto w = [](std::vector<std::uint64_t> slots) { return gametest::with<E>(std::move(slots)); };
  using cocos2d::Director;
  // std::map visits the types in name order, whatever order the rows are filled in.
  std::map<std::string, std::vector<gametest::MemberRow<E>>> rows;
  rows["Cocos2d.CSLoader"] = {
      {"Cocos2d.CSLoader GetInstance()", w({}), [](E&) { return pointer(cocos2d::CSLoader::getInstance()); },
       nullptr, true},
      {"Cocos2d.Node CreateNode(string)", w({P("Two.csb")}),
       [](E&) { return pointer(cocos2d::CSLoader::createNode("Two.csb")); }, nullptr, true},
  };
  rows["Cocos2d.Director"] = {
      {"Cocos2d.Size getVisibleSize()", w({}), [](E& e) { return of(e.director->getVisibleSize()); }},
      {"Cocos2d.GLView getOpenGLView()", w({}), [](E& e) { return pointer(e.director->getOpenGLView()); }},
      {"Cocos2d.Director GetInstance()", w({}), [](E&) { return pointer(Director::getInstance()); }, nullptr,
       true},
  };
  rows["Cocos2d.DrawNode"] = {
      {"Cocos2d.DrawNode Create()", w({}), [](E&) { return pointer(cocos2d::DrawNode::create()); }, nullptr,
       true},
  };
  rows["Cocos2d.GLView"] = {
      {"void setFrameSize(float,float)", w({F(1125), F(2436)}),
       [](E& e) { return e.view->setFrameSize(1125, 2436), none(); }},
      {"void setDesignResolutionSize(float,float,Cocos2d.ResolutionPolicy)", w({F(360), F(780), I(3)}),
       [](E& e) {
         // The int slot 3 on the script side is paired with FIXED_HEIGHT on the native side, and
         // the frame 1125x2436 replaces the starting 720x1280.
         return e.view->setDesignResolutionSize(360, 780, cocos2d::ResolutionPolicy::FIXED_HEIGHT), none();
       }},
      {"bool isInSafeArea(const ref Cocos2d.Vec2)const", w({P(&kPoint)}),
       [](E& e) { return of(e.view->isInSafeArea(kPoint)); }},
  };
  // INode declares no members, yet it still gets a table and a check.
  rows["Cocos2d.INode"] = {};
  rows["Cocos2d.Touch"] = {
      {"Cocos2d.Vec2 getLocation()const", w({}), [](E& e) { return of(e.touch->getLocation()); }},
  };
  // Each type gets a fresh table built from its name, so subjects never carry over between types.
  for (const auto& [name, typeRows] : rows) {
    MemberTable<E> table = tableOf(name);
    table.rows = typeRows;
    checkMembers(table);
  }
}

}  // namespace

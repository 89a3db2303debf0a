// Every "C2dw" member called once through the VM, row by row against the same call made natively: the
// layout wrapper on a loaded tree whose transform, animation, controllers and texts all differ from
// each other, the touch snapshot of three touches, and the node utilities on a scaled tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "2d/CCSprite.h"
#include "MemberCallTable.h"
#include "SceneFixture.h"
#include "base/CCTouch.h"
#include "c2dw/CSNode.h"
#include "c2dw/Touch.h"
#include "c2dw/Utility.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "msg/MessageTable.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"
#include "services/ServiceFixture.h"
#include "support/csb/LayoutWriter.h"
#include "ui/UIText.h"
#include "ui/UITextBMFont.h"

namespace {

using c2dw::CSNode;
using cocos2d::Node;
using cocos2d::Vec2;
using gametest::Answer;
using gametest::B;
using gametest::F;
using gametest::I;
using gametest::MemberRow;
using gametest::MemberTable;
using gametest::none;
using gametest::of;
using gametest::P;
using gametest::pointer;
using gametest::realText;
namespace fix = csbsupport;

// The folder, under the resource root, where SetUp writes the image and layouts. Rows also pass it
// to init, and the controller path "CS/Members/Ctrl.csb" lies inside it.
constexpr const char* kDir = "CS/Members";

// Uses the same text form that answers use, so positions in observe() read like a Vec2 answer.
std::string vec(const Vec2& v) {
  return of(v).text;
}

// A wrapper loaded from "Tree.csb", under a moved and scaled holder in the running scene, with its
// root moved, scaled, rotated and skewed apart in each component, the looping animation "Anim" entered
// at its frame 5 and one controller on "Holder".
struct WrapperSubject {
  // Builds a subject in which each property a row can change starts at a value of its own, so a
  // row that reaches the wrong native shows a different observation.
  explicit WrapperSubject(cocos2d::Scene* scene) {
    node = CSNode::New();
    node->init(kDir, "Tree.csb");
    root = node->root();
    // The extra retain keeps the root alive across rows that delete the wrapper or detach the
    // root; the destructor releases it.
    root->retain();
    holder = Node::create();
    holder->setName("holder");
    holder->setPosition(30, 40);
    holder->setScale(2);
    scene->addChild(holder);
    holder->addChild(root);
    node->setPosition(12, -7);
    root->setScaleX(1.5f);
    root->setScaleY(0.5f);
    root->setRotationSkewX(10);
    root->setRotationSkewY(20);
    root->setSkewX(5);
    root->setSkewY(-3);
    spr = node->findNode("Spr");
    inner = node->findNode("//Inner");
    deep = node->findNode("//Deep");
    label = dynamic_cast<cocos2d::ui::Text*>(node->findNode("Label"));
    score = dynamic_cast<cocos2d::ui::TextBMFont*>(node->findNode("Score"));
    // The texture exists only if "Spr" loaded as a sprite; otherwise observe() reports "exact".
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(spr);
    texture = sprite ? sprite->getTexture() : nullptr;
    // Starting the texture smooth lets observe() show the change made by the setNodeAliasMode
    // rows.
    if (texture) texture->setAntiAliasTexParameters();
    // A node with no parent, retained so it stays alive; the addChild row passes it.
    loose = Node::create();
    loose->setName("loose");
    loose->retain();
    holderNode = node->findNode("Holder");
    // A child of "Holder" that the removeChild row passes; its name shows in the Holder children
    // list.
    kept = Node::create();
    kept->setName("kept");
    holderNode->addChild(kept);
    node->playAnim("Anim", 5, true);
    node->addNodeCtrl("Holder", "CS/Members/Ctrl.csb")->playAnim("Spin", true);
  }
  // The Delete rows clear owned, so the wrapper is not deleted a second time here; the two
  // releases balance the retains in the constructor.
  ~WrapperSubject() {
    if (owned) CSNode::Delete(node);
    holder->removeFromParent();
    root->release();
    loose->release();
  }

  const void* handle() const { return node; }

  // Turns a pointer answer into a name, so the VM call and the native call can be compared by name
  // instead of by address. Controllers are named by their index, and only while the wrapper is
  // still owned.
  std::string name(const void* p) const {
    if (!p) return "null";
    for (const Node* known : {root, holder, spr, inner, deep, holderNode, static_cast<Node*>(label),
                              static_cast<Node*>(score), loose, kept}) {
      if (p == known) return known->getName();
    }
    if (owned) {
      for (int i = 0; i < node->nodeCtrlCount(); ++i) {
        if (p == node->nodeCtrl(i)) return "controller " + std::to_string(i);
      }
    }
    // Only "New" answers an object the tree does not know.
    auto* made = static_cast<CSNode*>(const_cast<void*>(p));
    const std::string what =
        made->root() == nullptr && made->nodeCtrlCount() == 0 ? "new empty wrapper" : "?";
    CSNode::Delete(made);
    return what;
  }

  // Each name is followed by a comma, as in "Spr,Holder,Label,Score,", so an empty list reads as
  // "".
  static std::string children(const Node* n) {
    std::string names;
    for (const Node* child : n->getChildren()) names += child->getName() + ",";
    return names;
  }

  // Collects into one text every property the rows can change: reference count, parenting,
  // transform, visibility, texts, texture filter, actions, pause and blink state, controllers and
  // timeline.
  std::string observe() const {
    std::string s = "root refs " + std::to_string(root->getReferenceCount()) + "; holder " + children(holder);
    // Once a Delete row has run, the wrapper is not read; only the root's references and the
    // holder's children are reported.
    if (!owned) return s;
    const Node* r = node->root();
    if (!r) return s + "; unloaded";
    s += "; root " + r->getName() + " under " + (r->getParent() ? r->getParent()->getName() : "none") +
         " at " + vec(r->getPosition()) + " scale " + realText(r->getScaleX()) + "," +
         realText(r->getScaleY()) + " rotation " + realText(r->getRotationSkewX()) + "," +
         realText(r->getRotationSkewY()) + " skew " + realText(r->getSkewX()) + "," +
         realText(r->getSkewY()) + (r->isVisible() ? " shown" : " hidden") + " opacity " +
         std::to_string(r->getOpacity()) + (r->isCascadeOpacityEnabled() ? " cascading" : "");
    s += "; children " + children(root) + " Spr " + children(spr) + " Holder " + children(holderNode);
    s += std::string("; shown ") + (spr->isVisible() ? "S" : "s") + (inner->isVisible() ? "I" : "i") +
         (deep->isVisible() ? "D" : "d");
    s += "; texts " + label->getString() + "/" + score->getString();
    s += std::string("; texture ") + (texture && texture->isAntiAlias() ? "smooth" : "exact");
    s += "; actions on Spr " + std::to_string(spr->getNumberOfRunningActions()) + ", Deep " +
         std::to_string(deep->getNumberOfRunningActions());
    s += std::string("; ") + (node->isPause() ? "paused" : "running") + (node->isBlink() ? " blinking" : "") +
         " controllers " + std::to_string(node->nodeCtrlCount());
    for (int i = 0; i < node->nodeCtrlCount(); ++i) {
      const auto* timeline = node->nodeCtrl(i)->getTimeline();
      s += " [" + node->nodeCtrl(i)->root()->getName() + " " +
           (timeline && timeline->isPlaying() ? "playing" : "stopped") + "]";
    }
    // A wrapper without a timeline, for example after init with another layout, adds no frame
    // part.
    if (auto* timeline = node->getTimeline()) {
      s += "; frame " + std::to_string(timeline->getCurrentFrame()) + " of " +
           std::to_string(timeline->getStartFrame()) + ".." + std::to_string(timeline->getEndFrame()) +
           " counted " + std::to_string(node->animCurrentFrame()) +
           (timeline->isPlaying() ? " playing" : " stopped") + " speed " +
           realText(timeline->getTimeSpeed()) + " Spr at " + vec(spr->getPosition());
      // A long step shows whether the range loops: back at its start, or stopped at its end.
      timeline->step(1000);
      // The long step changes the timeline. That is why the frame and playing state are read
      // before it.
      s += "; after a long step " + std::to_string(timeline->getCurrentFrame()) +
           (timeline->isPlaying() ? " playing" : " stopped");
    }
    return s;
  }

  CSNode* node = nullptr;
  bool owned = true;
  Node* root = nullptr;
  Node* holder = nullptr;
  Node* spr = nullptr;
  Node* inner = nullptr;
  Node* deep = nullptr;
  Node* holderNode = nullptr;
  cocos2d::ui::Text* label = nullptr;
  cocos2d::ui::TextBMFont* score = nullptr;
  cocos2d::Texture2D* texture = nullptr;
  Node* loose = nullptr;
  Node* kept = nullptr;
};

// The interface's types must be exactly the three that this file's tables cover.
TEST(C2dwMemberTables, EveryTypeOfTheNamespaceHasATable) {
  gametest::expectEveryTypeTabled(gametest::c2dwInterface(), {"C2dw.CSNode", "C2dw.Touch", "C2dw.Utility"});
}

// SetUp writes a one-pixel image, three layouts and an English message list into the fixture's
// folder, makes that folder the resource root, and only then builds the script.
class C2dwMembersTest : public gametest::MemberTableTest<gametest::SceneScriptTest> {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    // A skipped base setup leaves nothing to prepare.
    if (IsSkipped()) return;
    auto* files = cocos2d::FileUtils::getInstance();
    files->setDefaultResourceRootPath(folder.string() + "/");
    std::filesystem::create_directories(folder / kDir);
    writePixel(std::string(kDir) + "/dot.png", 200, 100, 50);
    fix::Layout tree;
    fix::Node spr = fix::sprite("Spr", fix::Resource("dot.png")).at(3, 4);
    spr.tagged(0, 1);
    spr.add(fix::sprite("Inner", fix::Resource("dot.png")).at(-2, 6));
    tree.root->add(spr);
    tree.root->add(fix::node("Holder").at(-9, 1).add(fix::sprite("Deep", fix::Resource("dot.png"))));
    tree.root->add(fix::text("Label"));
    tree.root->add(fix::textBMFont("Score"));
    // One position track moves Spr from x 0 at frame 0 to x 200 at frame 200, so Spr's position in
    // observe() moves with the current frame.
    tree.action->duration = 200;
    tree.action->timelines = {{"Position", 1, {{0, fix::PointKey{{0, 0}}}, {200, fix::PointKey{{200, 0}}}}}};
    // "Anim" spans frames 100 to 160 and "Loop" 20 to 60. The two ranges do not overlap, so the
    // range that is playing shows in the frame numbers.
    tree.animations = {{"Anim", 100, 160}, {"Loop", 20, 60}};
    // The init rows load this layout, so the reload shows as the root name "Other" with its single
    // child "Only".
    fix::Layout other;
    other.root->name = "Other";
    other.root->add(fix::sprite("Only", fix::Resource("dot.png")));
    // The controller layout's "Spin" spans its 40 frames; the constructor starts it looping on
    // "Holder", and a row adds it on "Spr".
    fix::Layout ctrl;
    ctrl.root->add(fix::node("Turn"));
    ctrl.action->duration = 40;
    ctrl.animations = {{"Spin", 0, 40}};
    const std::vector<std::pair<const char*, const fix::Layout*>> layouts = {
        {"Tree.csb", &tree}, {"Other.csb", &other}, {"Ctrl.csb", &ctrl}};
    for (const auto& [file, layout] : layouts)
      ASSERT_TRUE(fix::saveLayout(*layout, (folder / kDir / file).string()));
    // The setText rows pass the keys "Greeting" and "Farewell"; the list gives each a text that
    // differs from its key.
    std::filesystem::create_directories(folder / "message");
    std::ofstream(folder / "message/Message_en.plist")
        << servicestest::plistOf({{"Greeting", "Salut"}, {"Farewell", "Adieu"}});
    // The files were written after the resource root changed, so cached entries are dropped before
    // anything is looked up.
    files->purgeCachedEntries();
    table.emplace(0);
    build();
  }
  // The message table and the studio readers are torn down before the scene, which is the reverse
  // of SetUp.
  void TearDown() override {
    table.reset();
    cocostudio::destroyCocosStudio();
    SceneScriptTest::TearDown();
  }

  std::optional<msg::MessageTable> table;
};

TEST_F(C2dwMembersTest, EveryCSNodeMemberReachesItsNative) {
  using S = WrapperSubject;
  // Wraps fixed argument slots into the per-subject argument function that a row expects.
  auto w = [](std::vector<std::uint64_t> slots) { return gametest::with<S>(std::move(slots)); };
  auto t = [](const char* text) { return P(text); };
  MemberTable<S> table;
  table.type = gametest::typeNamed(gametest::c2dwInterface(), "C2dw.CSNode");
  // Each subject is built in the fixture's running scene, under a holder that its destructor
  // removes.
  table.make = [this] { return std::make_unique<S>(scene); };
  table.alike = {{"C2dw.CSNode nodeCtrl(int)", "const C2dw.CSNode nodeCtrl(int)const"}};
  // Preparations passed as a row's fourth element put the subject into a state where the query
  // answers something other than its fresh value: paused, stopped, hidden, or blinking while
  // hidden.
  auto pause = [](S& s) { s.node->setPause(true); };
  auto stop = [](S& s) { s.node->stopAnim(); };
  auto hide = [](S& s) { s.node->setVisibility(false); };
  auto blinkHidden = [](S& s) {
    s.node->startBlink(0.25f, 2.0f, 1.0f);
    s.node->setVisibility(false);
  };
  // Each row gives a script signature, the arguments for the VM call, and the same call made
  // natively, sometimes followed by a preparation and a flag.
  table.rows = {
      {"void init(string,string)", w({t(kDir), t("Other.csb")}),
       [](S& s) { return s.node->init(kDir, "Other.csb"), none(); }},
      {"void init(string,string,bool)", w({t(kDir), t("Other.csb"), B(true)}),
       [](S& s) { return s.node->init(kDir, "Other.csb", true), none(); }},
      {"void addChild(string,Cocos2d.INode)",
       [](S& s) {
         return std::vector{P("Spr"), P(s.loose)};
       },
       [](S& s) { return s.node->addChild("Spr", s.loose), none(); }},
      {"void removeChild(string,Cocos2d.INode)",
       [](S& s) {
         return std::vector{P("Holder"), P(s.kept)};
       },
       [](S& s) { return s.node->removeChild("Holder", s.kept), none(); }},
      {"void removeFromParent(bool)", w({B(false)}),
       [](S& s) { return s.node->removeFromParent(false), none(); }},
      {"void setPause(bool)", w({B(true)}), [](S& s) { return s.node->setPause(true), none(); }},
      {"bool isPause()const", w({}), [](S& s) { return of(s.node->isPause()); }, pause},
      {"void setPosition(const ref Cocos2d.Vec2)",
       [](S&) {
         // Static, so the address passed as a reference argument stays valid after the lambda
         // returns.
         static const Vec2 at(-4.5f, 8.25f);
         return std::vector{P(&at)};
       },
       [](S& s) { return s.node->setPosition(Vec2(-4.5f, 8.25f)), none(); }},
      {"void setPosition(float,float)", w({F(6.5f), F(-1.25f)}),
       [](S& s) { return s.node->setPosition(6.5f, -1.25f), none(); }},
      {"Cocos2d.Vec2 getPosition()const", w({}), [](S& s) { return of(s.node->getPosition()); }},
      {"Cocos2d.Vec2 getWorldPosition()const", w({}), [](S& s) { return of(s.node->getWorldPosition()); }},
      {"Cocos2d.Vec2 getWorldPosition(string)const", w({t("Spr")}),
       [](S& s) { return of(s.node->getWorldPosition("Spr")); }},
      {"void setScale(float)", w({F(0.75f)}), [](S& s) { return s.node->setScale(0.75f), none(); }},
      {"void setScaleX(float)", w({F(0.75f)}), [](S& s) { return s.node->setScaleX(0.75f), none(); }},
      {"void setScaleY(float)", w({F(0.75f)}), [](S& s) { return s.node->setScaleY(0.75f), none(); }},
      {"float getScale()const", w({}), [](S& s) { return of(s.node->getScale()); }},
      {"void reverseX()", w({}), [](S& s) { return s.node->reverseX(), none(); }},
      {"void setRotate(float)", w({F(0.75f)}), [](S& s) { return s.node->setRotate(0.75f), none(); }},
      {"float getRotate()const", w({}), [](S& s) { return of(s.node->getRotate()); }},
      {"void setSkewX(float)", w({F(0.75f)}), [](S& s) { return s.node->setSkewX(0.75f), none(); }},
      {"void setSkewY(float)", w({F(0.75f)}), [](S& s) { return s.node->setSkewY(0.75f), none(); }},
      // A name the timeline lacks: the play still stops the loop and restarts the count.
      {"void playAnim(string,bool)", w({t("Nope"), B(false)}),
       [](S& s) { return s.node->playAnim("Nope", false), none(); }},
      {"void playAnim(string,int,bool)", w({t("Nope"), I(3), B(false)}),
       [](S& s) { return s.node->playAnim("Nope", 3, false), none(); }},
      {"void playAnim(string,int,int,bool)", w({t("Nope"), I(2), I(30), B(false)}),
       [](S& s) { return s.node->playAnim("Nope", 2, 30, false), none(); }},
      {"void playAndPauseAnim(string,int)", w({t("Loop"), I(4)}),
       [](S& s) { return s.node->playAndPauseAnim("Loop", 4), none(); }},
      {"void tryPlayAnim(string,bool)", w({t("Loop"), B(false)}),
       [](S& s) { return s.node->tryPlayAnim("Loop", false), none(); }},
      {"void tryPlayAnim(string,int,bool)", w({t("Loop"), I(7), B(true)}),
       [](S& s) { return s.node->tryPlayAnim("Loop", 7, true), none(); }},
      {"void tryPlayAnim(string,int,int,bool)", w({t("Loop"), I(2), I(30), B(true)}),
       [](S& s) { return s.node->tryPlayAnim("Loop", 2, 30, true), none(); }},
      {"void tryPlayAndPauseAnim(string,int)", w({t("Loop"), I(4)}),
       [](S& s) { return s.node->tryPlayAndPauseAnim("Loop", 4), none(); }},
      {"void stopLoopAnim()", w({}), [](S& s) { return s.node->stopLoopAnim(), none(); }},
      {"void stopAnim()", w({}), [](S& s) { return s.node->stopAnim(), none(); }},
      {"bool isAnimating()const", w({}), [](S& s) { return of(s.node->isAnimating()); }, hide},
      {"bool isAnimEnd()const", w({}), [](S& s) { return of(s.node->isAnimEnd()); }, stop},
      {"void setAnimSpeed(float)", w({F(0.75f)}), [](S& s) { return s.node->setAnimSpeed(0.75f), none(); }},
      {"int animCurrentFrame()const", w({}), [](S& s) { return of(s.node->animCurrentFrame()); }},
      {"int animEndFrame()const", w({}), [](S& s) { return of(s.node->animEndFrame()); }},
      {"bool isExistAnim(string)const", w({t("Loop")}), [](S& s) { return of(s.node->isExistAnim("Loop")); }},
      {"void setText(string,string)", w({t("Score"), t("Greeting")}),
       [](S& s) { return s.node->setText("Score", "Greeting"), none(); }},
      {"void setTextWithLabel(string,string)", w({t("Score"), t("Greeting")}),
       [](S& s) { return s.node->setTextWithLabel("Score", "Greeting"), none(); }},
      {"void setLabelText(string,string)", w({t("Label"), t("Farewell")}),
       [](S& s) { return s.node->setLabelText("Label", "Farewell"), none(); }},
      {"void setLabelTextWithLabel(string,string)", w({t("Label"), t("Farewell")}),
       [](S& s) { return s.node->setLabelTextWithLabel("Label", "Farewell"), none(); }},
      {"Cocos2d.Node root()", w({}), [](S& s) { return pointer(s.node->root()); }},
      {"Cocos2d.Node findNode(string)", w({t("//Inner")}),
       [](S& s) { return pointer(s.node->findNode("//Inner")); }},
      {"bool isExistNode(string)", w({t("Holder")}), [](S& s) { return of(s.node->isExistNode("Holder")); }},
      {"Cocos2d.Node parent()", w({}), [](S& s) { return pointer(s.node->parent()); }},
      {"C2dw.CSNode addNodeCtrl(string,string)", w({t("Spr"), t("CS/Members/Ctrl.csb")}),
       [](S& s) { return pointer(s.node->addNodeCtrl("Spr", "CS/Members/Ctrl.csb")); }},
      {"C2dw.CSNode nodeCtrl(int)", w({I(0)}), [](S& s) { return pointer(s.node->nodeCtrl(0)); }},
      {"const C2dw.CSNode nodeCtrl(int)const", w({I(0)}),
       [](S& s) { return pointer(static_cast<const CSNode*>(s.node)->nodeCtrl(0)); }},
      {"void setVisibility(string,bool)", w({t("Spr"), B(false)}),
       [](S& s) { return s.node->setVisibility("Spr", false), none(); }},
      {"void setVisibility(bool)", w({B(false)}), [](S& s) { return s.node->setVisibility(false), none(); }},
      {"bool isVisible()const", w({}), [](S& s) { return of(s.node->isVisible()); }},
      {"void setOpacity(float)", w({F(0.75f)}), [](S& s) { return s.node->setOpacity(0.75f), none(); }},
      {"void startBlink(float,float,float)", w({F(0.25f), F(2.0f), F(1.0f)}),
       [](S& s) { return s.node->startBlink(0.25f, 2.0f, 1.0f), none(); }},
      {"void startBlink(const ref Cocos2d.Vec3,float,float)",
       [](S&) {
         // Static for the same reason as the position above; its components differ, so mixed-up
         // fields would show.
         static const cocos2d::Vec3 colour(0.5f, -0.25f, 0.125f);
         return std::vector{P(&colour), F(2.0f), F(1.0f)};
       },
       [](S& s) { return s.node->startBlink(cocos2d::Vec3(0.5f, -0.25f, 0.125f), 2.0f, 1.0f), none(); }},
      {"void stopBlink()", w({}), [](S& s) { return s.node->stopBlink(), none(); },
       [](S& s) { s.node->startBlink(0.25f, 2.0f, 1.0f); }},
      {"bool isBlink()const", w({}), [](S& s) { return of(s.node->isBlink()); }, blinkHidden},
      {"void setNodeAliasMode(bool)", w({B(true)}),
       [](S& s) { return s.node->setNodeAliasMode(true), none(); }},
      {"void setNodeAliasMode(string,bool)", w({t("Holder"), B(true)}),
       [](S& s) { return s.node->setNodeAliasMode("Holder", true), none(); }},
      {"C2dw.CSNode New()", w({}), [](S&) { return pointer(CSNode::New()); }, nullptr, true},
      {"void Delete(C2dw.CSNode)",
       [](S& s) {
         // Cleared before the call, so the subject's destructor and name() do not touch a wrapper
         // that Delete has already freed.
         s.owned = false;
         return std::vector{P(s.node)};
       },
       [](S& s) {
         // The native call needs the same flag as the VM call, so both observe the same unowned
         // subject.
         s.owned = false;
         return CSNode::Delete(s.node), none();
       },
       nullptr, true},
  };
  checkMembers(table);
}

// Three touches whose ids, indices and places all differ.
struct TouchSubject {
  // The ids 4, 9 and 6 differ from the positions 0, 1 and 2, and the three places all differ. An
  // answer that mixes up ids and indices therefore shows.
  TouchSubject() {
    const int ids[] = {4, 9, 6};
    const float places[][2] = {{10, 20}, {30, -5}, {7, 70}};
    for (int i = 0; i < 3; ++i) {
      auto* touch = new cocos2d::Touch();
      touch->setTouchInfo(ids[i], places[i][0], places[i][1]);
      touches.push_back(touch);
    }
    // The snapshot is made after all three touches exist, from the same vector.
    snapshot.emplace(touches);
  }
  ~TouchSubject() {
    // The snapshot goes before the touches it was built from are released.
    snapshot.reset();
    for (cocos2d::Touch* touch : touches) touch->release();
  }
  // Rows run against the snapshot, not against the touches themselves.
  const void* handle() const { return &*snapshot; }
  std::string observe() const { return ""; }
  std::string name(const void*) const { return "?"; }

  std::vector<cocos2d::Touch*> touches;
  std::optional<c2dw::Touch> snapshot;
};

TEST_F(C2dwMembersTest, EveryTouchMemberReachesItsNative) {
  using S = TouchSubject;
  auto w = [](std::vector<std::uint64_t> slots) { return gametest::with<S>(std::move(slots)); };
  MemberTable<S> table;
  table.type = gametest::typeNamed(gametest::c2dwInterface(), "C2dw.Touch");
  table.make = [] { return std::make_unique<S>(); };
  table.rows = {
      {"int count()const", w({}), [](S& s) { return of(s.snapshot->count()); }},
      {"int getIndex(int)const", w({I(9)}), [](S& s) { return of(s.snapshot->getIndex(9)); }},
      {"bool isExistTouchId(int)const", w({I(6)}), [](S& s) { return of(s.snapshot->isExistTouchId(6)); }},
      {"Cocos2d.Vec2 getLocation(int)const", w({I(2)}), [](S& s) { return of(s.snapshot->getLocation(2)); }},
      {"int getId(int)const", w({I(2)}), [](S& s) { return of(s.snapshot->getId(2)); }},
  };
  checkMembers(table);
}

// A tree whose nodes all have other X scales.
struct UtilitySubject {
  // The X scales 1.2, -0.6 and 3 all differ and one is negative, so a result built from the wrong
  // node's scale shows.
  UtilitySubject() {
    top = Node::create();
    // The top node has no parent, so it is retained here and released in the destructor.
    top->retain();
    top->setScaleX(1.2f);
    Node* spr = Node::create();
    spr->setName("Spr");
    spr->setScaleX(-0.6f);
    top->addChild(spr);
    inner = Node::create();
    inner->setName("Inner");
    inner->setScaleX(3);
    spr->addChild(inner);
  }
  ~UtilitySubject() { top->release(); }
  const void* handle() const { return nullptr; }
  std::string observe() const { return ""; }
  // The only node a row is expected to return is "Inner"; any other non-null answer is named "?".
  std::string name(const void* p) const { return p == inner ? "Inner" : p ? "?" : "null"; }

  Node* top = nullptr;
  Node* inner = nullptr;
};

TEST_F(C2dwMembersTest, EveryUtilityMemberReachesItsNative) {
  using S = UtilitySubject;
  using c2dw::Utility;
  // Every row passes the top node; the string argument picks the descendant to search for or
  // measure.
  MemberTable<S> table;
  table.type = gametest::typeNamed(gametest::c2dwInterface(), "C2dw.Utility");
  table.make = [] { return std::make_unique<S>(); };
  table.rows = {
      {"Cocos2d.Node FindChildrenNode(const ref Cocos2d.Node,string)",
       [](S& s) {
         return std::vector{P(s.top), P("//Inner")};
       },
       [](S& s) { return pointer(Utility::FindChildrenNode(s.top, "//Inner")); }, nullptr, true},
      {"float CSNodeScaleXToPixel(const ref Cocos2d.Node)", [](S& s) { return std::vector{P(s.top)}; },
       [](S& s) { return of(Utility::CSNodeScaleXToPixel(s.top)); }, nullptr, true},
      {"float CSNodeScaleXToPixel(const ref Cocos2d.Node,string)",
       [](S& s) {
         return std::vector{P(s.top), P("Spr")};
       },
       [](S& s) { return of(Utility::CSNodeScaleXToPixel(s.top, "Spr")); }, nullptr, true},
  };
  checkMembers(table);
}

}  // namespace

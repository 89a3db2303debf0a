// Every member of "Scn", "Wipe", "Msg", "Browse", "Review" and "Sbw" called once through the VM, row by
// row against the same call made natively, on the system's own services in states that set neighbouring
// members apart; what a member only does is compared by what it leaves: the save record's language and
// the texts, the wipe layouts' animations, the typewriter's text, the pages opened, the store requests,
// the sign-in state, the alerts, the achievement screens shown and the achievements kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "2d/CCLayer.h"
#include "MemberCallTable.h"
#include "alert/Alert.h"
#include "base/CCDirector.h"
#include "bind/scn/Namespace.h"
#include "browse/Handle.h"
#include "c2dw/CSNode.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "msg/Message.h"
#include "msg/MessageTable.h"
#include "review/Handle.h"
#include "save/Manager.h"
#include "sbw/SBPlayHandle.h"
#include "scn/System.h"
#include "scn/TalaSceneResult.h"
#include "services/RecordingOpener.h"
#include "services/ServiceFixture.h"
#include "storereview/StoreReview.h"
#include "support/csb/ServiceLayouts.h"
#include "support/engine/HeadlessView.h"
#include "wipe/Manager.h"

namespace {

using gametest::B;
using gametest::F;
using gametest::I;
using gametest::MemberRow;
using gametest::MemberTable;
using gametest::none;
using gametest::of;
using gametest::P;
using gametest::pointer;
using gametest::text;

// Shorthand for the argument words of a row whose arguments do not depend on the subject. Rows
// that pass the subject's own pointer build theirs in a lambda instead.
template <class S>
auto w(std::vector<std::uint64_t> slots) {
  return gametest::with<S>(std::move(slots));
}

using gametest::typeNamed;

// Names, per interface, the types this file gives a member table.
TEST(ServicesMemberTables, EveryTypeOfTheNamespacesHasATable) {
  gametest::expectEveryTypeTabled(gametest::scnInterface(), {"Scn.TalaSceneResult", "Scn.System"});
  gametest::expectEveryTypeTabled(gametest::wipeInterface(), {"Wipe.Manager"});
  gametest::expectEveryTypeTabled(gametest::msgInterface(), {"Msg.Message"});
  gametest::expectEveryTypeTabled(gametest::browseInterface(), {"Browse.Handle"});
  gametest::expectEveryTypeTabled(gametest::reviewInterface(), {"Review.Handle"});
  gametest::expectEveryTypeTabled(gametest::sbwInterface(), {"Sbw.SBPlayHandle"});
  gametest::expectEveryTypeTabled(gametest::socialInterface(), {"Social.Handle"});
}

// The services on a temporary folder with English and French message tables, the system's layouts and
// a tall view (1125 x 2436), so that the system's offset is not 0.
class ServicesMembersTest : public gametest::MemberTableTest<gametest::BindScriptTest> {
 protected:
  // Registered in the constructor so "Scn" is already in the core when SetUp calls build().
  ServicesMembersTest() { bind::registerScn(*core); }
  void SetUp() override {
    // The English table holds every key the rows use, and the French one only "Greeting". The
    // greeting read back therefore tells the tables apart: "Salut" against "Bonjour".
    services.resource("message/Message_en.plist",
                      servicestest::plistOf({{"Greeting", "Salut"},
                                             {"Farewell", "Adieu"},
                                             {"Support_Url", "https://example.com/en/support"},
                                             {"Achievement_AlertTitle", "Play"},
                                             {"Achievement_AlertMessage", "Sign in"}}));
    services.resource("message/Message_fr.plist", servicestest::plistOf({{"Greeting", "Bonjour"}}));
    // The layouts are written after the services exist, so the file cache is purged for later
    // lookups to find them.
    ASSERT_TRUE(csbsupport::writeServiceLayouts(services.dir.path() + "res/"));
    services.files()->purgeCachedEntries();
    // This tall view is what makes iPhoneXOffset() return the 140 asserted in the Scn test. That
    // keeps the row from comparing a default zero.
    cocos2d::Director::getInstance()->setOpenGLView(enginesupport::HeadlessView::create(1125, 2436));
    // Alerts recorded earlier would otherwise be counted by PlaySubject's observe().
    alert::clearRecorded();
    build();
  }
  void TearDown() override {
    alert::clearRecorded();
    // Cocostudio's readers go first. Director::end() only marks the director for purging, and the
    // following mainLoop() carries the purge out.
    cocostudio::destroyCocosStudio();
    auto* director = cocos2d::Director::getInstance();
    director->end();
    director->mainLoop();
  }

  servicestest::TempServices services;
};

// The one system, attached to a layer; each fresh subject puts back English and the foreground.
struct SystemSubject {
  // Every row shares this one system, so the constructor undoes what earlier rows left, such as
  // resetLanguage(1) or setBackground().
  SystemSubject(scn::System& system, cocos2d::Layer* layer) : system(system), layer(layer) {
    system.postUpdate();
    system.resetLanguage(0);
  }
  const void* handle() const { return &system; }
  // Names a returned pointer by which of the system's objects it is. Results then read as "save"
  // or "wipe" rather than as addresses.
  std::string name(const void* p) const {
    if (p == layer) return "layer";
    if (p == system.snd()) return "sound";
    if (p == system.save()) return "save";
    if (p == system.wipe()) return "wipe";
    if (p == system.random()) return "random";
    return p ? "?" : "null";
  }
  // Reports the language number kept in the save record and the greeting of the table in use, e.g.
  // "language 0 Salut" after resetLanguage(0).
  std::string observe() const {
    return "language " + std::to_string(system.save()->lang()) + " " +
           system.messages().getString("Greeting");
  }

  scn::System& system;
  cocos2d::Layer* layer;
};

TEST_F(ServicesMembersTest, EveryScnMemberReachesItsNative) {
  using S = SystemSubject;
  // A local system attached to a fresh layer; it stays attached through every row and is detached
  // after the last.
  scn::System system;
  auto* layer = cocos2d::Layer::create();
  system.attachScene(layer);
  // Checked up front so the iPhoneXOffset row compares a non-zero value.
  ASSERT_EQ(system.iPhoneXOffset(), 140.0f);
  MemberTable<S> table;
  table.type = typeNamed(gametest::scnInterface(), "Scn.System");
  table.make = [&] { return std::make_unique<S>(system, layer); };
  // Both save() declarations reach the same native call, so they are paired rather than expected
  // to differ.
  table.alike = {{"Save.Manager save()", "const Save.Manager save()const"}};
  // A row's fourth element runs on the subject before the call. For isBackground() it moves the
  // system to the background, so the row reads true rather than a fresh subject's answer.
  table.rows = {
      {"bool resetLanguage(Save.LangKind)", w<S>({I(1)}), [](S& s) { return of(s.system.resetLanguage(1)); }},
      {"Cocos2d.Layer root()", w<S>({}), [](S& s) { return pointer(s.system.root()); }},
      {"Snd.Manager snd()", w<S>({}), [](S& s) { return pointer(s.system.snd()); }},
      {"Save.Manager save()", w<S>({}), [](S& s) { return pointer(s.system.save()); }},
      {"const Save.Manager save()const", w<S>({}), [](S& s) { return pointer(s.system.save()); }},
      {"Wipe.Manager wipe()", w<S>({}), [](S& s) { return pointer(s.system.wipe()); }},
      {"Zem.Util.Random random()", w<S>({}), [](S& s) { return pointer(s.system.random()); }},
      {"float frameRate()const", w<S>({}), [](S& s) { return of(s.system.frameRate()); }},
      {"bool isBackground()const", w<S>({}), [](S& s) { return of(s.system.isBackground()); },
       [](S& s) { s.system.setBackground(); }},
      {"bool isAndroid()const", w<S>({}), [](S& s) { return of(s.system.isAndroid()); }},
      {"float iPhoneXOffset()const", w<S>({}), [](S& s) { return of(s.system.iPhoneXOffset()); }},
  };
  checkMembers(table);
  system.detachScene();
}

struct ResultSubject {
  // Both members are called without a subject, so this subject has no handle, names nothing and
  // observes nothing. The rows differ only by their returned results.
  const void* handle() const { return nullptr; }
  std::string name(const void*) const { return "?"; }
  std::string observe() const { return ""; }
};

TEST_F(ServicesMembersTest, EveryScnResultMemberReachesItsNative) {
  using S = ResultSubject;
  MemberTable<S> table;
  table.type = typeNamed(gametest::scnInterface(), "Scn.TalaSceneResult");
  table.make = [] { return std::make_unique<S>(); };
  table.rows = {
      {"Scn.TalaSceneResult Create(string)", w<S>({P("Title")}),
       [](S&) { return of(scn::TalaSceneResult::Create("Title")); }, nullptr, true},
      {"Scn.TalaSceneResult ApplicationEnd()", w<S>({}),
       [](S&) { return of(scn::TalaSceneResult::ApplicationEnd()); }, nullptr, true},
  };
  checkMembers(table);
}

// A wipe manager of its own; `animation` tells which layout plays what.
struct WipeSubject {
  // Each subject owns its manager, so every row starts from a fresh one.
  const void* handle() const { return &manager; }
  std::string name(const void*) const { return "?"; }
  std::string observe() const {
    // Shows the current kind and direction, then each of the kKindCount layouts' current and end
    // frames and whether it plays. A member that drives the wrong layout therefore shows in the
    // text.
    std::string s = "kind " + std::to_string(manager.kind()) + (manager.isWipeIn() ? " in" : " out");
    for (int k = 0; k < wipe::Manager::kKindCount; ++k) {
      const c2dw::CSNode* node = manager.node(k);
      s += "; " + std::to_string(k) + ": frame " + std::to_string(node->animCurrentFrame()) + " of " +
           std::to_string(node->animEndFrame()) + (node->isAnimating() ? " playing" : " still");
    }
    return s;
  }
  // Ends the running animation of the layout of `kind`.
  void end(int kind) { manager.node(kind)->stopAnim(); }

  wipe::Manager manager;
};

TEST_F(ServicesMembersTest, EveryWipeMemberReachesItsNative) {
  using S = WipeSubject;
  MemberTable<S> table;
  table.type = typeNamed(gametest::wipeInterface(), "Wipe.Manager");
  table.make = [] { return std::make_unique<S>(); };
  table.rows = {
      {"void wipeIn(int)", w<S>({I(1)}), [](S& s) { return s.manager.wipeIn(1), none(); }},
      {"bool isWipeInEnd()const", w<S>({}), [](S& s) { return of(s.manager.isWipeInEnd()); },
       [](S& s) {
         // The setup starts a wipe-in on layout 2 and stops its animation, giving isWipeInEnd() a
         // finished wipe-in to report.
         s.manager.wipeIn(2);
         s.end(2);
       }},
      {"bool isWipeIn()const", w<S>({}), [](S& s) { return of(s.manager.isWipeIn()); },
       [](S& s) { s.manager.wipeIn(0); }},
      {"void wipeOut()", w<S>({}), [](S& s) { return s.manager.wipeOut(), none(); },
       [](S& s) { s.manager.wipeIn(1); }},
      {"bool isWipeOutEnd()const", w<S>({}), [](S& s) { return of(s.manager.isWipeOutEnd()); },
       [](S& s) {
         // A wipe-out needs a wipe-in before it. Layout 1's animation is then stopped, so
         // isWipeOutEnd() is asked about a finished wipe-out.
         s.manager.wipeIn(1);
         s.manager.wipeOut();
         s.end(1);
       }},
  };
  checkMembers(table);
}

// A typewriter two characters into "Hi there".
struct MessageSubject {
  MessageSubject() {
    // Two updates after starting "Hi there" leave the typewriter two characters in, so observe()
    // shows the partial text "Hi" against the full "Hi there".
    message = msg::Message::New();
    message->startIntermitMessageCore("Hi there");
    message->update();
    message->update();
  }
  ~MessageSubject() {
    // The Delete row clears owned because it frees the message itself; the destructor then leaves
    // it alone.
    if (owned) msg::Message::Delete(message);
  }
  const void* handle() const { return message; }
  std::string name(const void* p) const {
    if (!p) return "null";
    // Used on the New row's result. The new message counts as a "new message" only if finished and
    // empty, and it is deleted here so it does not outlive the row.
    auto* made = static_cast<msg::Message*>(const_cast<void*>(p));
    const std::string what =
        made->isFinished() && std::string(made->getString()).empty() ? "new message" : "?";
    msg::Message::Delete(made);
    return what;
  }
  std::string observe() const {
    if (!owned) return "deleted";
    // observe() changes the message: the current text and flags are read first, then setDispAll()
    // reveals the rest for the closing part.
    std::string s = "\"" + std::string(message->getString()) + "\"";
    s += message->isUpdatedString() ? " updated" : "";
    s += message->isFinished() ? " finished" : "";
    // The rest of the text as further updates reveal it.
    message->setDispAll();
    return s + " of \"" + message->getString() + "\"";
  }

  msg::Message* message = nullptr;
  bool owned = true;
};

TEST_F(ServicesMembersTest, EveryMsgMemberReachesItsNative) {
  using S = MessageSubject;
  // Kept alive for the whole test. "Greeting" and "Farewell" passed below are keys of the English
  // table written in SetUp.
  msg::MessageTable messages(0);
  MemberTable<S> table;
  table.type = typeNamed(gametest::msgInterface(), "Msg.Message");
  table.make = [] { return std::make_unique<S>(); };
  table.rows = {
      {"void update()", w<S>({}), [](S& s) { return s.message->update(), none(); }},
      {"void startIntermitMessage(string)", w<S>({P("Greeting")}),
       [](S& s) { return s.message->startIntermitMessage("Greeting"), none(); }},
      {"void startIntermitMessageCore(string)", w<S>({P("Greeting")}),
       [](S& s) { return s.message->startIntermitMessageCore("Greeting"), none(); }},
      {"void setDispAll()", w<S>({}), [](S& s) { return s.message->setDispAll(), none(); }},
      {"bool isUpdatedString()const", w<S>({}), [](S& s) { return of(s.message->isUpdatedString()); }},
      {"bool isFinished()const", w<S>({}), [](S& s) { return of(s.message->isFinished()); }},
      {"string getString()const", w<S>({}), [](S& s) { return text(s.message->getString()); }},
      {"string getString(string)", w<S>({P("Farewell")}),
       [](S& s) { return text(s.message->getString("Farewell")); }},
      {"Msg.Message New()", w<S>({}), [](S&) { return pointer(msg::Message::New()); }, nullptr, true},
      {"void Delete(Msg.Message)",
       [](S& s) {
         // Both paths clear owned. The VM row gets the subject's pointer as its argument, the
         // native row deletes it directly, and in neither may the destructor free it again.
         s.owned = false;
         return std::vector{P(s.message)};
       },
       [](S& s) {
         s.owned = false;
         return msg::Message::Delete(s.message), none();
       },
       nullptr, true},
  };
  checkMembers(table);
}

// A handle of one of the page services, with the pages opened and store requests made since it was made.
template <class Handle>
struct PageSubject {
  // The store request count is taken at creation, so observe() reports only the requests made
  // during the row.
  PageSubject() : requests(storereview::requestCount()) { handle_ = Handle::New(); }
  ~PageSubject() {
    if (owned) Handle::Delete(handle_);
  }
  const void* handle() const { return handle_; }
  std::string name(const void* p) const {
    if (!p) return "null";
    // The New row's handle is deleted once named, so it does not outlive the row.
    Handle::Delete(static_cast<Handle*>(const_cast<void*>(p)));
    return "new handle";
  }
  // A deleted handle leaves nothing to see: the leak checker tells a handle that "Delete" kept.
  std::string observe() {
    // For example, a deleted handle after two store requests and no opened page reads "deleted;
    // store requests 2; pages".
    std::string s = std::string(owned ? "" : "deleted; ") + "store requests " +
                    std::to_string(storereview::requestCount() - requests) + "; pages";
    for (const std::string& call : opener.calls()) s += " " + call;
    return s;
  }

  // Its recorded calls are the pages listed by observe().
  servicestest::RecordingOpener opener;
  int requests;
  Handle* handle_ = nullptr;
  bool owned = true;
};

template <class Handle>
MemberRow<PageSubject<Handle>> deleteRow(const std::string& declaration) {
  using S = PageSubject<Handle>;
  // Shared by Browse and Review. The subject's pointer is the VM argument, and both paths clear
  // owned so the destructor does not free the handle a second time.
  return {declaration,
          [](S& s) {
            s.owned = false;
            return std::vector{P(s.handle_)};
          },
          [](S& s) {
            s.owned = false;
            return Handle::Delete(s.handle_), none();
          },
          nullptr, true};
}

TEST_F(ServicesMembersTest, EveryBrowseAndReviewMemberReachesItsNative) {
  msg::MessageTable messages(0);
  // A review page URL for the store rows to use, cleared at the end so later tests start without
  // one.
  storereview::setReviewPageUrl("https://store.example/review");
  {
    using S = PageSubject<browse::Handle>;
    MemberTable<S> table;
    table.type = typeNamed(gametest::browseInterface(), "Browse.Handle");
    table.make = [] { return std::make_unique<S>(); };
    table.rows = {
        {"void requestOfficialHp()", w<S>({}), [](S& s) { return s.handle_->requestOfficialHp(), none(); }},
        {"void requestUrl(string)", w<S>({P("https://example.com/news")}),
         [](S& s) { return s.handle_->requestUrl("https://example.com/news"), none(); }},
        {"Browse.Handle New()", w<S>({}), [](S&) { return pointer(browse::Handle::New()); }, nullptr, true},
        deleteRow<browse::Handle>("void Delete(Browse.Handle)"),
    };
    checkMembers(table);
  }
  {
    using S = PageSubject<review::Handle>;
    MemberTable<S> table;
    table.type = typeNamed(gametest::reviewInterface(), "Review.Handle");
    table.make = [] { return std::make_unique<S>(); };
    table.rows = {
        {"void requestAlert()", w<S>({}), [](S& s) { return s.handle_->requestAlert(), none(); }},
        {"void requestGoToStore()", w<S>({}), [](S& s) { return s.handle_->requestGoToStore(), none(); }},
        {"Review.Handle New()", w<S>({}), [](S&) { return pointer(review::Handle::New()); }, nullptr, true},
        deleteRow<review::Handle>("void Delete(Review.Handle)"),
    };
    // What the review rows print to standard output is captured and dropped, which keeps it out of
    // the test log.
    testing::internal::CaptureStdout();
    checkMembers(table);
    testing::internal::GetCapturedStdout();
  }
  storereview::setReviewPageUrl("");
}

// A play handle while signed out, with the log of the play kit captured; what it leaves is seen after
// the kit's sign-in has had time to complete.
struct PlaySubject {
  explicit PlaySubject(servicestest::TempServices& services) : services(services) {
    // The kept-achievements file is removed before init, so each subject starts with nothing
    // unlocked and "kept" shows only this row's unlock.
    std::filesystem::remove(services.userFile("SdkboxPlayUnlocked.txt"));
    sdkbox::SdkboxPlay::init();  // signed out, nothing unlocked
    alert::clearRecorded();
    handle_ = sbw::SBPlayHandle::New();
    // Capturing starts after setup, so the log holds only the row's output. gtest allows one
    // stdout capture at a time, so the destructor ends it if observe() never ran.
    testing::internal::CaptureStdout();
    capturing = true;
  }
  ~PlaySubject() {
    if (capturing) testing::internal::GetCapturedStdout();
    if (owned) sbw::SBPlayHandle::Delete(handle_);
  }
  const void* handle() const { return handle_; }
  std::string name(const void* p) const {
    if (!p) return "null";
    sbw::SBPlayHandle::Delete(static_cast<sbw::SBPlayHandle*>(const_cast<void*>(p)));
    return "new handle";
  }
  std::string observe() {
    // Two ticks let a sign-in that the row started complete before the connection state is read.
    servicestest::tick();
    servicestest::tick();
    const std::string log = testing::internal::GetCapturedStdout();
    capturing = false;
    std::size_t screens = 0;
    // Counts each "Achievements (" in the log, moving at past each match, so two screens shown
    // read as 2.
    for (std::size_t at = 0; (at = log.find("Achievements (", at)) != std::string::npos; ++at) ++screens;
    // A deleted handle leaves nothing to see: the leak checker tells a handle that "Delete" kept.
    return std::string(owned ? "" : "deleted; ") +
           (sdkbox::SdkboxPlay::isConnected() ? "signed in" : "signed out") + "; alerts " +
           std::to_string(alert::recorded().size()) + "; achievement screens " + std::to_string(screens) +
           "; kept " + files_test::readFile(services.userFile("SdkboxPlayUnlocked.txt"));
  }

  servicestest::TempServices& services;
  sbw::SBPlayHandle* handle_ = nullptr;
  bool owned = true;
  bool capturing = false;
};

TEST_F(ServicesMembersTest, EverySbwMemberReachesItsNative) {
  using S = PlaySubject;
  msg::MessageTable messages(0);
  // Setup for the rows whose member only acts while signed in: isSignedIn(), signOut() and
  // unlockAchievement().
  auto signedIn = [](S&) { servicestest::signIn(); };
  MemberTable<S> table;
  table.type = typeNamed(gametest::sbwInterface(), "Sbw.SBPlayHandle");
  // Each subject gets the fixture's services so it can reach the user folder's kept-achievements
  // file.
  table.make = [this] { return std::make_unique<S>(services); };
  table.rows = {
      {"bool isSignedIn()const", w<S>({}), [](S& s) { return of(s.handle_->isSignedIn()); }, signedIn},
      {"void promptSignIn()", w<S>({}), [](S& s) { return s.handle_->promptSignIn(), none(); }},
      {"void signIn()", w<S>({}), [](S& s) { return s.handle_->signIn(), none(); }},
      {"void signOut()", w<S>({}), [](S& s) { return s.handle_->signOut(), none(); }, signedIn},
      {"void showAchievements()", w<S>({}), [](S& s) { return s.handle_->showAchievements(), none(); }},
      {"void unlockAchievement(string)", w<S>({P("achievement_03")}),
       [](S& s) { return s.handle_->unlockAchievement("achievement_03"), none(); }, signedIn},
      {"Sbw.SBPlayHandle New()", w<S>({}), [](S&) { return pointer(sbw::SBPlayHandle::New()); }, nullptr,
       true},
      {"void Delete(Sbw.SBPlayHandle)",
       [](S& s) {
         s.owned = false;
         return std::vector{P(s.handle_)};
       },
       [](S& s) {
         s.owned = false;
         return sbw::SBPlayHandle::Delete(s.handle_), none();
       },
       nullptr, true},
  };
  checkMembers(table);
}

}  // namespace

// Every "Social.Handle" member called once through the VM against the same call made natively: what a
// screenshot leaves on the handle, and the post or share entry, with its achievement, that the frames
// after a request write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "2d/CCRenderTexture.h"
#include "2d/CCSprite.h"
#include "MemberCallTable.h"
#include "SceneFixture.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "msg/MessageTable.h"
#include "platform/CCImage.h"
#include "renderer/CCTexture2D.h"
#include "save/Manager.h"
#include "services/ServiceFixture.h"
#include "social/Handle.h"
#include "social/SocialClient.h"
#include "support/csb/ServiceLayouts.h"

namespace {

using cocos2d::Node;
using gametest::MemberTable;
using gametest::none;
using gametest::of;
using gametest::P;
using gametest::pointer;
using gametest::realText;

// The entries of the social client's outbox whose names start with `prefix`.
int outboxEntries(const std::string& prefix) {
  int count = 0;
  // With an error code, a missing outbox ends the loop at once and counts zero instead of
  // throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(socialclient::outboxPath(), error)) {
    // rfind from position 0 matches only when the name begins with the prefix.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

// A handle with two nodes to shoot, and a save record of its own (achievement 24 not earned).
struct SocialSubject {
  SocialSubject(std::optional<save::Manager>& save, const std::string& red, const std::string& green)
      : save(save) {
    // The old manager is dropped, the user defaults destroyed and their file removed before a new
    // manager is made, so each subject starts from an empty record.
    save.reset();
    cocos2d::UserDefault::destroyInstance();
    std::filesystem::remove(cocos2d::FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
    save.emplace();
    // Entries already in the outbox are counted here; observe() reports only those added since.
    posts = outboxEntries("post-");
    shares = outboxEntries("share-");
    handle_ = social::Handle::New();
    thumbnail = handle_->getSprite();
    // Retained so the thumbnail outlives a Delete row; the destructor releases it.
    thumbnail->retain();
    // The first covers the window's left half, the second its right half.
    first = halfOf(red, 0);
    // Each node is anchored at its bottom-left corner and scaled by 32 and 64, one at x 0 and the
    // other at x 32.
    second = halfOf(green, 32);
  }
  ~SocialSubject() {
    // Left false once a Delete row has destroyed the handle, so it is not deleted twice.
    if (owned) social::Handle::Delete(handle_);
    thumbnail->release();
    first->release();
    second->release();
  }
  const void* handle() const { return handle_; }
  std::string name(const void* p) const {
    if (!p) return "null";
    if (p == thumbnail) return "thumbnail";
    // Only "New" answers another object.
    auto* made = static_cast<social::Handle*>(const_cast<void*>(p));
    const std::string what = made->getLogo() && made->getSprite() && !made->isTaken() ? "new handle" : "?";
    social::Handle::Delete(made);
    return what;
  }
  static Node* halfOf(const std::string& image, float left) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create(image);
    sprite->setAnchorPoint(cocos2d::Vec2::ZERO);
    sprite->setPosition(left, 0);
    sprite->setScale(32, 64);
    sprite->retain();
    return sprite;
  }
  // The colour of the picture at a point of the window, by its column and its row from the top.
  static std::string colourAt(cocos2d::Image& image, int x, int rowFromTop) {
    // Four bytes a pixel, rows stored from the top: in an image 64 wide, column 16 of row 1 starts
    // at byte (64 + 16) * 4 = 320.
    const unsigned char* p = image.getData() + (std::size_t(rowFromTop) * image.getWidth() + x) * 4;
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]);
  }
  std::string observe() {
    std::string s = "thumbnail refs " + std::to_string(thumbnail->getReferenceCount());
    // After Delete only the thumbnail's reference count can still be read.
    if (!owned) return s;
    s += handle_->isTaken() ? "; taken" : "; not taken";
    if (const cocos2d::RenderTexture* texture = handle_->getRenderTexture()) {
      const cocos2d::Size size = texture->getSprite()->getTexture()->getContentSize();
      s += " " + realText(size.width) + "x" + realText(size.height) + " thumbnail scale " +
           realText(handle_->getSprite()->getScaleX()) + "," + realText(handle_->getSprite()->getScaleY());
    }
    s += std::string("; achievement 24 ") + (save->achievementData(24).unlocked ? "earned" : "not earned");
    // The picture is drawn and saved in the next frames, then posted or shared; the logo covers all but
    // the top rows of the window.
    for (int i = 0; i < 4; ++i) cocos2d::Director::getInstance()->mainLoop();
    if (cocos2d::RenderTexture* texture = handle_->getRenderTexture()) {
      cocos2d::Image* image = texture->newImage();
      // Row 1 lies among the top rows the logo leaves uncovered; column 16 falls on the first
      // node's half and column 48 on the second's.
      s += "; picture " + colourAt(*image, 16, 1) + " | " + colourAt(*image, 48, 1);
      image->release();
    }
    return s + "; posts " + std::to_string(outboxEntries("post-") - posts) + " shares " +
           std::to_string(outboxEntries("share-") - shares);
  }

  std::optional<save::Manager>& save;
  int posts = 0;
  int shares = 0;
  social::Handle* handle_ = nullptr;
  bool owned = true;
  cocos2d::Sprite* thumbnail = nullptr;
  Node* first = nullptr;
  Node* second = nullptr;
};

class SocialMembersTest : public gametest::MemberTableTest<gametest::SceneScriptTest> {
 protected:
  void SetUp() override {
    SceneScriptTest::SetUp();
    // A skipped base setup leaves nothing to prepare.
    if (IsSkipped()) return;
    auto* files = cocos2d::FileUtils::getInstance();
    files->setDefaultResourceRootPath(folder.string() + "/");
    ASSERT_TRUE(csbsupport::writeServiceLayouts(folder.string() + "/"));
    std::filesystem::create_directories(folder / "message");
    // The message table supplies the address and hashtag a post uses.
    std::ofstream(folder / "message/Message_en.plist") << servicestest::plistOf(
        {{"Twitter_Url", "https://social.example/game"}, {"Twitter_Hashtag", "#tala"}});
    // Cached lookups are purged so the files just written are found.
    files->purgeCachedEntries();
    red = writePixel("red.png", 255, 0, 0);
    green = writePixel("green.png", 0, 255, 0);
    table.emplace(0);
    socialclient::start("key", "secret", {});
    build();
  }
  void TearDown() override {
    // The save manager goes before the message table, and the user defaults are destroyed only
    // after the base teardown.
    save.reset();
    table.reset();
    cocostudio::destroyCocosStudio();
    SceneScriptTest::TearDown();
    cocos2d::UserDefault::destroyInstance();
  }

  std::optional<msg::MessageTable> table;
  std::optional<save::Manager> save;
  std::string red;
  std::string green;
};

TEST_F(SocialMembersTest, EverySocialMemberReachesItsNative) {
  using S = SocialSubject;
  // Builds a row's arguments from the given slots; every row using it here passes none.
  auto w = [](std::vector<std::uint64_t> slots) { return gametest::with<S>(std::move(slots)); };
  MemberTable<S> table;
  table.type = gametest::typeNamed(gametest::socialInterface(), "Social.Handle");
  // Every subject shares the fixture's save slot, which each one empties and makes again.
  table.make = [this] { return std::make_unique<S>(save, red, green); };
  // Both are true wherever the game runs.
  table.alike = {{"bool isAvailableTwitter()const", "bool isAvailableShare()const"}};
  table.rows = {
      {"void takeScreenShot()", w({}), [](S& s) { return s.handle_->takeScreenShot(), none(); }},
      {"void takeScreenShot(Cocos2d.INode)", [](S& s) { return std::vector{P(s.first)}; },
       [](S& s) { return s.handle_->takeScreenShot(s.first), none(); }},
      {"void takeScreenShot(Cocos2d.INode,Cocos2d.INode)",
       [](S& s) {
         return std::vector{P(s.first), P(s.second)};
       },
       [](S& s) { return s.handle_->takeScreenShot(s.first, s.second), none(); }},
      {"Cocos2d.Node node()", w({}), [](S& s) { return pointer(s.handle_->node()); }},
      {"bool isAvailableTwitter()const", w({}), [](S& s) { return of(s.handle_->isAvailableTwitter()); }},
      {"void postTwitterMessage()", w({}), [](S& s) { return s.handle_->postTwitterMessage(), none(); }},
      {"bool isAvailableShare()const", w({}), [](S& s) { return of(s.handle_->isAvailableShare()); }},
      {"void requestShare()", w({}), [](S& s) { return s.handle_->requestShare(), none(); }},
      {"Social.Handle New()", w({}), [](S&) { return pointer(social::Handle::New()); }, nullptr, true},
      {"void Delete(Social.Handle)",
       [](S& s) {
         // Set before the handle is passed, so the VM's delete leaves the destructor nothing to
         // free.
         s.owned = false;
         return std::vector{P(s.handle_)};
       },
       [](S& s) {
         s.owned = false;
         return social::Handle::Delete(s.handle_), none();
       },
       nullptr, true},
  };
  // Output printed by the social calls is captured and thrown away.
  testing::internal::CaptureStdout();
  checkMembers(table);
  testing::internal::GetCapturedStdout();
}

}  // namespace

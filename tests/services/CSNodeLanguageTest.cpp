// Language variants of layouts and controller timelines, chosen by the save manager's language code, and
// texts by message key.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "2d/CCNode.h"
#include "base/CCUserDefault.h"
#include "c2dw/CSNode.h"
#include "msg/MessageTable.h"
#include "save/Manager.h"
#include "services/LayoutFixture.h"
#include "services/ServiceFixture.h"
#include "ui/UIText.h"
#include "ui/UITextBMFont.h"

namespace {

using c2dw::CSNode;
namespace fix = servicetest::fix;

// Language codes handed to the save manager's setLang; the cases below expect code 1 to pick the
// "FR_" file and code 5 the "_" file.
constexpr int kFrench = 1;
constexpr int kJapanese = 5;

class CSNodeLanguageTest : public servicetest::LayoutTest {
protected:
  // The user defaults are destroyed before the writable path is moved into the temporary folder,
  // so the next instance, created on first use, keeps its file under "user/" and not in one left
  // by an earlier test.
  void SetUp() override {
    LayoutTest::SetUp();
    cocos2d::UserDefault::destroyInstance();
    cocos2d::FileUtils::getInstance()->setWritablePath(dir.path() + "user/");
  }
  // The table and the save manager go first, while the user defaults and the file utilities they
  // may still use are alive.
  void TearDown() override {
    table.reset();
    manager.reset();
    cocos2d::UserDefault::destroyInstance();
    LayoutTest::TearDown();
  }

  // A layout whose root holds one child named `marker` and whose timeline has the animation `marker`.
  void saveMarked(const std::string& name, const std::string& marker) {
    // The marker appears twice, as a child's name and as an animation's name, so a case can check
    // that the tree and the timeline both came from the same variant file.
    fix::Layout layout = servicetest::animatedLayout({{marker, 0, 10}}, 10);
    layout.root->add(fix::node(marker));
    save(name, layout);
  }
  // A new save manager each time, so the language code is the only state a case carries over.
  void useLanguage(int language) {
    manager = std::make_unique<save::Manager>();
    manager->setLang(language);
  }

  // Left null for the case with language -1, where no save manager exists and only the plain file
  // may be chosen.
  std::unique_ptr<save::Manager> manager;
  // Created only in the texts test; while it is null, texts by key come out empty.
  std::unique_ptr<msg::MessageTable> table;
};

TEST_F(CSNodeLanguageTest, TheVariantOfTheLanguageWinsWhenItExists) {
  struct Case {
    const char* name;
    int language;  // -1: no save manager
    std::vector<std::pair<std::string, std::string>> files;  // file, marker
    std::string expected;
  };
  const Case cases[] = {
      {"FR with both files", kFrench, {{"FR_Logo.csb", "French"}, {"Logo.csb", "Plain"}}, "French"},
      {"FR with the plain file only", kFrench, {{"Logo.csb", "Plain"}}, "Plain"},
      {"Japanese takes _Logo.csb", kJapanese, {{"_Logo.csb", "Japanese"}, {"Logo.csb", "Plain"}}, "Japanese"},
      {"Japanese without it", kJapanese, {{"FR_Logo.csb", "French"}, {"Logo.csb", "Plain"}}, "Plain"},
      {"no save manager", -1, {{"FR_Logo.csb", "French"}, {"_Logo.csb", "Japanese"}, {"Logo.csb", "Plain"}}, "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the folder keeps one case's files out of the next, so the second case does not
    // still find the first case's "FR_Logo.csb".
    std::filesystem::remove_all(dir.path() + "CS/UI");
    for (const auto& [file, marker] : c.files) saveMarked("CS/UI/" + file, marker);
    // Clears the file utilities' cached full-path lookups, which could still point at a file
    // removed above.
    cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    cocostudio::destroyCocosStudio();  // the timeline cache is keyed by file name
    // Dropping the manager before the language is chosen is what gives the -1 case its "no save
    // manager" state.
    manager.reset();
    if (c.language >= 0) useLanguage(c.language);

    CSNode node;
    // The plain name is always passed; the wrapper itself is expected to try the language's
    // variant first.
    node.init("CS/UI", "Logo.csb");
    ASSERT_NE(node.root(), nullptr);
    EXPECT_NE(node.root()->getChildByName(c.expected), nullptr) << "the tree";
    // The animation is looked up by the marker's name, so a tree from one file with a timeline
    // from another fails here.
    EXPECT_TRUE(node.isExistAnim(c.expected.c_str())) << "the timeline of the same file";
  }
}

// The variant prefix goes in front of the file name inside its folder: "CS/Ctrl/Spin.csb" becomes
// "CS/Ctrl/FR_Spin.csb".
TEST_F(CSNodeLanguageTest, AControllersTimelineHasItsVariantToo) {
  save("CS/UI/Tree.csb", servicetest::animatedLayout({{"Anim", 0, 10}}));
  saveMarked("CS/Ctrl/Spin.csb", "Plain");
  saveMarked("CS/Ctrl/FR_Spin.csb", "French");
  useLanguage(kFrench);
  CSNode node;
  node.init("CS/UI", "Tree.csb");
  CSNode* french = node.addNodeCtrl("Spr", "CS/Ctrl/Spin.csb");
  ASSERT_NE(french, nullptr);
  EXPECT_TRUE(french->isExistAnim("French"));

  // Without a directory part the variant is "FR_" and the name under the resource root.
  saveMarked("Spin.csb", "Plain");
  // Only the plain "Spin.csb" exists at the root at this point, so the French language still gets
  // the plain timeline.
  CSNode* plain = node.addNodeCtrl("Spr", "Spin.csb");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->isExistAnim("Plain"));
  saveMarked("FR_Spin.csb", "French");
  // The French file was written after the previous call, and this call finds it, so the variant is
  // looked up again on each call.
  CSNode* rootFrench = node.addNodeCtrl("Spr", "Spin.csb");
  EXPECT_TRUE(rootFrench->isExistAnim("French"));
}

// Each key is read from the live message table; "WithLabel" on a ui::Text sets the label, while
// setTextWithLabel serves the TextBMFont.
TEST_F(CSNodeLanguageTest, TextsByKeyComeFromTheMessageTable) {
  fix::Layout layout = servicetest::animatedLayout({{"Anim", 0, 10}});
  layout.root->add(fix::text("Label"));
  layout.root->add(fix::textBMFont("Score"));
  save("CS/UI/Texts.csb", layout);
  CSNode node;
  node.init("CS/UI", "Texts.csb");
  auto* label = dynamic_cast<cocos2d::ui::Text*>(node.findNode("Label"));
  auto* score = dynamic_cast<cocos2d::ui::TextBMFont*>(node.findNode("Score"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(score, nullptr);

  node.setLabelTextWithLabel("Label", "Greeting");
  // Even with no table, the text is set, to an empty string.
  EXPECT_EQ(label->getString(), "") << "no message table: empty texts";

  // The file is written under the name the table itself uses for French, and the table reads it
  // when constructed.
  dir.write(msg::MessageTable::fileName(kFrench), servicestest::plistOf({{"Greeting", "Bonjour"}, {"Points", "points"}}));
  table = std::make_unique<msg::MessageTable>(kFrench);
  node.setLabelTextWithLabel("Label", "Greeting");
  node.setTextWithLabel("Score", "Points");
  EXPECT_EQ(label->getString(), "Bonjour");
  EXPECT_EQ(score->getString(), "points");
  node.setTextWithLabel("Label", "Points");
  // setTextWithLabel applies only to a TextBMFont, so the Text keeps "Bonjour" and not the French
  // value of "Points".
  EXPECT_EQ(label->getString(), "Bonjour") << "the wrong widget kind is left alone";
}

}  // namespace

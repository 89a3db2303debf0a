// Layout readers of the text widgets with real fonts: a TrueType file or the system font, the file's
// colour as the text colour, custom sizes, and bitmap fonts under the loader's base directory.

#include "2d/CCLabel.h"
#include "FilesTempDir.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPngCodec.h"
#include "support/csb/LayoutWriter.h"
#include "support/gl/GLTestFixture.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"
#include "ui/UITextBMFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cocos2d::CSLoader;
using cocos2d::Node;
namespace fix = csbsupport;
namespace ui = cocos2d::ui;

// Copied into the temporary directory by the tests that need a real TrueType file; each of them
// skips itself when the file is absent, so the path is never required.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each test gets a fresh temporary directory that becomes the default resource root, so layouts
// and fonts written there are found by relative path.
class CsbTextReaderTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // When the base fixture has skipped the test, the file utilities are left alone; TearDown
    // still runs and destroys whatever singletons exist.
    if (IsSkipped()) return;
    // Destroying first makes getInstance build a new instance, so search paths or caches from an
    // earlier test cannot reach this one.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the loader singleton, then the file utilities,
    // then the base fixture.
    CSLoader::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
    RenderTest::TearDown();
  }

  // Loads a layout holding `child` from `directory` and returns the child.
  Node* loadChild(const fix::Node& child, const std::string& directory = "") {
    fix::Layout layout;
    layout.root->add(child);
    // dir.path() is used as a bare prefix with no separator added; with directory "UI" the layout
    // lands at "UI/one.csb", while the loader is given the plain "one.csb" together with the
    // directory.
    const std::string name = directory.empty() ? "one.csb" : directory + "/one.csb";
    // Creates the directory for a nested layout path so saveLayout can write there; for the root
    // case it already exists.
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    EXPECT_TRUE(fix::saveLayout(layout, dir.path() + name));
    Node* root = CSLoader::createNodeWithDirectory(directory, "one.csb", false);
    EXPECT_NE(root, nullptr);
    // EXPECT rather than ASSERT lets this helper return a value; a failed load or a root with
    // other than one child yields null, which the callers' ASSERT_NE then stops on.
    return root && root->getChildrenCount() == 1 ? root->getChildren().at(0) : nullptr;
  }

  // A bitmap font with the glyphs 'A' (4 wide) and 'B' (6 wide), 8 high, at `name` with its page beside it.
  void bitmapFont(const std::string& name) const {
    const std::filesystem::path path(dir.path() + name);
    std::filesystem::create_directories(path.parent_path());
    // Every byte 255 gives an opaque white RGBA page.
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
    std::string error;
    // ASSERT in a void helper returns only from the helper, so the test goes on and fails later at
    // its own checks.
    ASSERT_TRUE(cocos2d::png::encodeToFile((path.parent_path() / "page.png").string(), pixels.data(), 16, 16, 4, error));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any load reads it.
    std::ofstream(path) << "info face=\"t\" size=8\n"
                           "common lineHeight=8 base=7 scaleW=16 scaleH=16 pages=1\n"
                           "page id=0 file=\"page.png\"\n"
                           "chars count=2\n"
                           "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                           "char id=66 x=4 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=6 page=0\n";
  }

  files_test::TempDir dir;
};

TEST_F(CsbTextReaderTest, TextFontColourAndSize) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::filesystem::create_directories(dir.path() + "fonts");
  std::filesystem::copy_file(kFont, dir.path() + "fonts/sans.ttf");

  fix::TextOptions options;
  options.fontResource = fix::Resource("fonts/sans.ttf");
  options.fontName = "Sans";
  options.fontSize = 20;
  options.text = "Hello";
  // The numeric codes 1 and 2 read as CENTER and BOTTOM, as the checks below expect.
  options.hAlignment = 1;
  options.vAlignment = 2;
  fix::Node spec = fix::text("Title", options).at(7, 8).sized(300, 200);
  // The node colour in the file becomes the text colour, alpha included, while the node's own
  // colour stays white.
  spec.color = {10, 20, 30, 200};
  auto* text = dynamic_cast<ui::Text*>(loadChild(spec));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getType(), ui::Text::Type::TTF);
  EXPECT_EQ(text->getFontName(), "fonts/sans.ttf");
  EXPECT_EQ(text->getFontSize(), 20.f);
  EXPECT_EQ(text->getString(), "Hello");
  EXPECT_EQ(text->getTextHorizontalAlignment(), cocos2d::TextHAlignment::CENTER);
  EXPECT_EQ(text->getTextVerticalAlignment(), cocos2d::TextVAlignment::BOTTOM);
  EXPECT_EQ(text->getColor(), cocos2d::Color3B::WHITE) << "the node stays white";
  const cocos2d::Color4B textColor = text->getTextColor();
  EXPECT_EQ(textColor, cocos2d::Color4B(10, 20, 30, 200));
  EXPECT_TRUE(text->isIgnoreContentAdaptWithSize()) << "not a custom size: the size follows the text";
  // Only loose bounds on the width, since the exact value depends on the font's metrics; the
  // widget must match its label renderer.
  EXPECT_GT(text->getContentSize().width, 20.f);
  EXPECT_LT(text->getContentSize().width, 200.f);
  EXPECT_EQ(text->getContentSize().width, text->getLabelRenderer()->getContentSize().width);

  // The options are reused, so text, size and alignment carry over; only the custom size flag and
  // the font file change.
  options.isCustomSize = true;
  options.fontResource = fix::Resource("fonts/missing.ttf");
  auto* custom = dynamic_cast<ui::Text*>(loadChild(fix::text("Custom", options).sized(300, 200)));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->getType(), ui::Text::Type::SYSTEM) << "no such font file: the font name is the system font's";
  EXPECT_EQ(custom->getFontName(), "Sans");
  EXPECT_FALSE(custom->isIgnoreContentAdaptWithSize());
  // With a custom size the content size is the spec's 300 by 200, whatever the text needs.
  EXPECT_EQ(custom->getContentSize().width, 300.f);
  EXPECT_EQ(custom->getContentSize().height, 200.f);
}

TEST_F(CsbTextReaderTest, BitmapFontUnderTheBaseDirectoryAndItsSizeFollowsTheText) {
  // The font is written under "UI" while the resource names "fonts/digits.fnt"; loading with
  // directory "UI" makes the reader prefix it, giving the path checked below.
  bitmapFont("UI/fonts/digits.fnt");
  fix::TextBMFontOptions options;
  options.fnt = fix::Resource("fonts/digits.fnt");
  options.text = "AB";
  auto* text = dynamic_cast<ui::TextBMFont*>(loadChild(fix::textBMFont("Score", options).sized(100, 100), "UI"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getFntFile(), "UI/fonts/digits.fnt");
  EXPECT_EQ(text->getString(), "AB");
  EXPECT_TRUE(text->isIgnoreContentAdaptWithSize());
  // 10 is A's xadvance of 4 plus B's 6; the height is the font's lineHeight of 8.
  EXPECT_EQ(text->getContentSize().width, 10.f);
  EXPECT_EQ(text->getContentSize().height, 8.f);
  text->setString("A");
  // Because the size follows the text, a new string resizes the widget, here to A's advance of 4.
  EXPECT_EQ(text->getContentSize().width, 4.f);

  // Without its font the widget keeps its text and draws nothing.
  auto* lost = dynamic_cast<ui::TextBMFont*>(loadChild(fix::textBMFont("Lost", options).sized(100, 100)));
  ASSERT_NE(lost, nullptr);
  // Loaded without the "UI" directory, "fonts/digits.fnt" is not found under the root, so no font
  // file is set and the width is 0.
  EXPECT_EQ(lost->getFntFile(), "");
  EXPECT_EQ(lost->getString(), "AB");
  EXPECT_EQ(lost->getContentSize().width, 0.f);
}

TEST_F(CsbTextReaderTest, ButtonTitle) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::filesystem::copy_file(kFont, dir.path() + "title.ttf");
  fix::ButtonOptions options;
  options.text = "Play";
  options.fontSize = 18;
  options.textColor = {200, 100, 0, 255};
  options.fontName = "Sans";
  // Both a font name and a font file are given; the check below expects the file to be the title
  // font.
  options.fontResource = fix::Resource("title.ttf");
  auto* button = dynamic_cast<ui::Button*>(loadChild(fix::button("Play", options).sized(120, 40)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTitleText(), "Play");
  // The title colour is compared as RGB only; the alpha of 255 is not part of the check.
  EXPECT_EQ(button->getTitleColor(), cocos2d::Color3B(200, 100, 0));
  EXPECT_EQ(button->getTitleFontSize(), 18.f);
  EXPECT_EQ(button->getTitleFontName(), "title.ttf");
  ASSERT_NE(button->getTitleRenderer(), nullptr);
  // The title renderer sits at the centre of the 120 by 40 button, (60, 20).
  EXPECT_EQ(button->getTitleRenderer()->getPosition(), cocos2d::Vec2(60, 20));
  EXPECT_GT(button->getTitleRenderer()->getContentSize().width, 10.f);
  EXPECT_EQ(button->getContentSize().width, 120.f);

  // Following its size without an image, a button is as large as its title.
  button->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(button->getContentSize().width, button->getTitleRenderer()->getContentSize().width);
}

}  // namespace

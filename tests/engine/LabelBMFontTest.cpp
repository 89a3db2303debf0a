/*
 * Tests BMFont support in two layers: BMFontConfiguration::parse on description text alone, then
 * Label::createWithBMFont drawing through a GL render fixture. fontText builds one small
 * description around a given page file name. SetUp paints a matching 16 x 8 PNG and writes that
 * description beside it, so every rendering test starts from the same font and page. frameWith
 * puts one node in a scene, runs a single frame and reads the framebuffer back. The pixel checks
 * then locate each square from the label's position, the line height and the character offsets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "2d/CCFontFNT.h"
#include "2d/CCLabel.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

// Opaque colours the three page squares are painted with; kBlack is what the tests expect wherever
// no glyph is drawn.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// The description of a 16 x 8 page: "A", "B" and "C" are 4 x 4 squares (red, green, blue) one line below
// the top of a 6-pixel line; "A" then "B" are kerned one pixel closer.
std::string fontText(const std::string& page) {
  // The page name is spliced in so the same text serves the parser test, which only compares it,
  // and the fixture, which passes the base name of a PNG it actually wrote.
  return "info face=\"Squares\" size=6 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
         "common lineHeight=6 base=5 scaleW=16 scaleH=8 pages=1 packed=0\n"
         "page id=0 file=\"" + page + "\"\n"
         "chars count=4\n"
         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
         "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\n"
         "char id=66 x=4 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\n"
         "char id=67 x=8 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\n"
         "kernings count=1\n"
         "kerning first=65 second=66 amount=-1\n";
}

TEST(BMFontConfigurationTest, ParsesTheTextFormat) {
  BMFontConfiguration config;
  std::string error;
  ASSERT_TRUE(BMFontConfiguration::parse(fontText("page.png"), config, error)) << error;
  EXPECT_EQ(config.fontSize, 6);
  EXPECT_EQ(config.lineHeight, 6);
  EXPECT_EQ(config.base, 5);
  EXPECT_EQ(config.pageFiles, std::vector<std::string>{"page.png"});
  ASSERT_EQ(config.chars.size(), 4u);
  // Characters keep their order in the file, so index 2 is the third char line, id 66.
  EXPECT_EQ(config.chars[2].id, U'B');
  EXPECT_EQ(config.chars[2].x, 4);
  EXPECT_EQ(config.chars[2].yOffset, 1);
  EXPECT_EQ(config.chars[2].xAdvance, 5);
  ASSERT_EQ(config.kernings.size(), 1u);
  EXPECT_EQ(config.kernings[0].amount, -1);
}

TEST(BMFontConfigurationTest, RefusesMalformedFiles) {
  // A valid common line and page 0, so each char case built on it fails only because of its char
  // line.
  const std::string common = "common lineHeight=6 base=5 pages=1\npage id=0 file=\"p.png\"\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // Each entry breaks one rule. Page ids must be below the page count, and every declared page
  // needs a file. The huge coordinate does not fit in 32 bits, and 1114112 is one past the last
  // Unicode code point, U+10FFFF.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8)},
      {"no common line", "page id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=1 height=1\n"},
      {"page before common", "page id=0 file=\"p.png\"\ncommon lineHeight=6 pages=1\n"},
      {"page id past pages", "common lineHeight=6 pages=1\npage id=1 file=\"p.png\"\n"},
      {"page without a file", "common lineHeight=6 pages=2\npage id=0 file=\"p.png\"\n"},
      {"zero line height", "common lineHeight=0 pages=1\npage id=0 file=\"p.png\"\n"},
      {"absurd page count", "common lineHeight=6 pages=100000\n"},
      {"char on a missing page", common + "char id=65 x=0 y=0 width=1 height=1 page=3\n"},
      {"char without a size", common + "char id=65 x=0 y=0\n"},
      {"negative width", common + "char id=65 x=0 y=0 width=-4 height=1\n"},
      {"not a number", common + "char id=65 x=zero y=0 width=1 height=1\n"},
      {"trailing garbage", common + "char id=65x x=0 y=0 width=1 height=1\n"},
      {"huge coordinate", common + "char id=65 x=99999999999 y=0 width=1 height=1\n"},
      {"code point past Unicode", common + "char id=1114112 x=0 y=0 width=1 height=1\n"},
  };
  for (const Case& c : cases) {
    BMFontConfiguration config;
    std::string error;
    // Both a false result and a non-empty message are required, so a rejection that gives no
    // explanation still fails the test.
    EXPECT_FALSE(BMFontConfiguration::parse(c.text, config, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

class LabelBMFontTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Without a GL context the base fixture skips, and no page or font file is written.
    if (IsSkipped()) return;
    // All-zero RGBA, so everything outside the three squares is transparent black.
    std::vector<std::uint8_t> rgba(16 * 8 * 4, 0);
    // Paints rows 0..3 of the 4 x 4 square whose left column is left; PNG rows run from the top,
    // matching y=0 in the char lines.
    auto fill = [&](int left, Rgba c) {
      for (int y = 0; y < 4; ++y)
        for (int x = left; x < left + 4; ++x) {
          std::uint8_t* p = &rgba[std::size_t(y * 16 + x) * 4];
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    };
    fill(0, kRed);
    fill(4, kGreen);
    fill(8, kBlue);
    page = writePng("page.png", 16, 8, rgba);
    // The description names the page by base name only, and writeText puts the description in the
    // PNG's own directory.
    font = writeText("squares.fnt", fontText(baseName(page)));
  }

  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole string comes back.
  static std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  std::string writeText(const std::string& name, const std::string& text) {
    // For a page at ".../p.png" and name "squares.fnt" this gives ".../p.png.squares.fnt"; the
    // path is also added to the fixture's files list.
    const std::string path = page.substr(0, page.rfind('/') + 1) + baseName(page) + "." + name;
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(path);
    return path;
  }

  // runWithScene serves only the first scene; later calls swap scenes with replaceScene. One
  // mainLoop call draws one frame before the read.
  Pixels frameWith(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    auto* director = Director::getInstance();
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    return readFramebuffer();
  }

  std::string page, font;
};

TEST_F(LabelBMFontTest, DrawsEachCharacterFromItsPageWithKerning) {
  Label* label = Label::createWithBMFont(font, "AB");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
  // 5 + 5 advance, one pixel of kerning; one line of 6.
  EXPECT_EQ(label->getContentSize().width, 9);
  EXPECT_EQ(label->getContentSize().height, 6);
  // Anchor zero puts the label's lower-left corner at (10, 10), so its 6-pixel line spans y 10..15
  // and its top edge is at 16.
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 10);
  const Pixels pixels = frameWith(label);
  // "A" covers x 10..13, y 11..14 (one pixel below the line's top at 16); "B" starts 4 further right.
  EXPECT_EQ(pixels.at(10, 11), kRed);
  EXPECT_EQ(pixels.at(13, 14), kRed);
  EXPECT_EQ(pixels.at(14, 11), kGreen);
  EXPECT_EQ(pixels.at(17, 14), kGreen);
  // (10,15) is the empty row between the line's top and the glyph, and (10,10) is the row below
  // the glyph. (9,12) and (18,12) lie just left of "A" and just right of "B", which ends at 14 + 3
  // = 17.
  EXPECT_EQ(pixels.at(10, 15), kBlack);
  EXPECT_EQ(pixels.at(10, 10), kBlack);
  EXPECT_EQ(pixels.at(9, 12), kBlack);
  EXPECT_EQ(pixels.at(18, 12), kBlack);
}

TEST_F(LabelBMFontTest, NodeColourAndOpacityTintThePage) {
  Label* label = Label::createWithBMFont(font, "C");
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 10);
  label->setColor(Color3B(255, 255, 128));
  label->setOpacity(255);
  // The node colour multiplies the page texel. Blue becomes 255 * 128 / 255 = 128, while the
  // page's red and green stay 0. (11,12) lies inside "C", which covers x 10..13 and y 11..14.
  EXPECT_EQ(frameWith(label).at(11, 12), (Rgba{0, 0, 128, 255}));
}

TEST_F(LabelBMFontTest, LinesStackByTheLineHeight) {
  Label* label = Label::createWithBMFont(font, "A\nB");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringNumLines(), 2);
  // Two lines of height 6. With the bottom at 10, the first line's top is at 22 and the second's
  // at 16, and yoffset 1 gives the ranges below.
  EXPECT_EQ(label->getContentSize().height, 12);
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 10);
  const Pixels pixels = frameWith(label);
  EXPECT_EQ(pixels.at(10, 17), kRed);    // first line: y 17..20
  EXPECT_EQ(pixels.at(10, 11), kGreen);  // second line: y 11..14
}

TEST_F(LabelBMFontTest, RefusesMissingAndMalformedFontsAndDropsCharactersOutsideThePage) {
  // The three refusals are a missing file, a lineHeight that is not a number, and a page PNG that
  // does not exist.
  EXPECT_EQ(Label::createWithBMFont("/no/such.fnt", "A"), nullptr);
  EXPECT_EQ(Label::createWithBMFont(writeText("bad.fnt", "common lineHeight=x\n"), "A"), nullptr);
  EXPECT_EQ(Label::createWithBMFont(writeText("nopage.fnt", "common lineHeight=6 pages=1\npage id=0 file=\"missing.png\"\n"),
                                    "A"),
            nullptr);
  // "A" runs past the page's right edge; "B" is fine.
  std::string text = fontText(baseName(page));
  // "id=65 x=0" is exactly 9 characters, so only the x of "A" changes, to 14; 14 + 4 = 18 passes
  // the page's width of 16.
  text.replace(text.find("id=65 x=0"), 9, "id=65 x=14");
  Label* label = Label::createWithBMFont(writeText("outside.fnt", text), "AB");
  ASSERT_NE(label, nullptr);
  // "A" is dropped and its kerning with it, so only the advance of 5 for "B" remains, and "B" is
  // drawn first at x 10.
  EXPECT_EQ(label->getContentSize().width, 5);
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 10);
  const Pixels pixels = frameWith(label);
  EXPECT_EQ(pixels.at(10, 11), kGreen);
  // Had "A" kept its place, "B" would cover 14..17 and this pixel would be green.
  EXPECT_EQ(pixels.at(15, 11), kBlack);
}

}  // namespace

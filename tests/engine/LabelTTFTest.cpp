/*
 * Tests TTF and system-font labels: creation failures, default settings, how content size follows
 * lines, spacing and wrapping, and what one drawn frame shows. Most drawing tests render U+2588,
 * so the glyph is one solid block and its inner pixels have exact colours. frameWith shows one
 * node per frame, and inkBox finds where anything non-black landed. The pixel checks then sample
 * the box's centre or points just inside its edges, rather than assume glyph metrics. SetUp skips
 * every test when the GL fixture skips or the DejaVu font file is absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "2d/CCLabel.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr Rgba kBlack{0, 0, 0, 255};
// U+2588 FULL BLOCK: one solid rectangle, so the pixels inside it are exact.
const std::string kBlock = "\xE2\x96\x88";

// Exact comparison of both sides; used through EXPECT_PRED2, it lets gtest print both sizes on
// failure.
bool sameSize(const Size& a, const Size& b) {
  return a.width == b.width && a.height == b.height;
}

class LabelTTFTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    if (!FileUtils::getInstance()->isFileExist(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }

  // runWithScene only for the first scene and replaceScene afterwards, then one mainLoop frame and
  // a framebuffer read.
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

  // The bounding box of the pixels that are not black, as (left, bottom, right, top) inclusive; all -1
  // when there are none.
  static std::vector<int> inkBox(const Pixels& pixels) {
    // -1 marks an empty box. The minimum updates need the box[0] < 0 test because -1 is below any
    // x or y, while the maximum updates work directly because any coordinate beats -1.
    std::vector<int> box{-1, -1, -1, -1};
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) {
        // Any non-black pixel counts as ink, including faded and anti-aliased edge pixels.
        if (pixels.at(x, y) == kBlack) continue;
        if (box[0] < 0 || x < box[0]) box[0] = x;
        if (box[1] < 0 || y < box[1]) box[1] = y;
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
      }
    return box;
  }

  std::string writeFile(const std::string& name, const std::string& bytes) {
    // A file under gtest's temporary directory, added to the fixture's files list.
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    files.push_back(path);
    return path;
  }
};

TEST_F(LabelTTFTest, CreateWithTTFRefusesMissingMalformedAndOversizedFonts) {
  EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 12), nullptr);
  // 4096 bytes of 'x' carry no font header at all.
  EXPECT_EQ(Label::createWithTTF("x", writeFile("not-a-font.ttf", std::string(4096, 'x')), 12), nullptr);
  // A font table directory that claims tables far past the end of the file.
  std::string truncated("\x00\x01\x00\x00\x00\x10\x01\x00\x00\x04\x00\x00", 12);
  truncated += std::string("glyf\x00\x00\x00\x00\x7f\xff\xff\x00\x7f\xff\xff\x00", 16);
  EXPECT_EQ(Label::createWithTTF("x", writeFile("truncated.ttf", truncated), 12), nullptr);
  // The last call loads the same font at size 12, so these three calls fail on the size alone.
  EXPECT_EQ(Label::createWithTTF("x", kFont, 5000), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", kFont, 0), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", kFont, -3), nullptr);
  EXPECT_NE(Label::createWithTTF("x", kFont, 12), nullptr);
}

TEST_F(LabelTTFTest, DefaultsAndEmptyText) {
  Label* label = Label::createWithTTF("", kFont, 20, Size(40, 30));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
  EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
  EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
  // Empty text has no size, even inside fixed dimensions.
  EXPECT_PRED2(sameSize, label->getContentSize(), Size::ZERO);
  // Once there is text, the content size is the fixed 40 x 30 dimensions rather than the text's
  // own measure.
  label->setString("ab");
  EXPECT_PRED2(sameSize, label->getContentSize(), Size(40, 30));
  EXPECT_EQ(label->getStringLength(), 2);
}

TEST_F(LabelTTFTest, ContentSizeFollowsLinesSpacingAndWrapping) {
  Label* label = Label::createWithTTF("ab", kFont, 20);
  ASSERT_NE(label, nullptr);
  // one is the size of the one-line "ab", reused below as the width of every single-word line.
  const Size one = label->getContentSize();
  const float lineHeight = label->getLineHeight();
  EXPECT_GT(one.width, 0);
  EXPECT_EQ(one.height, lineHeight);
  EXPECT_EQ(label->getStringNumLines(), 1);

  label->setString("ab\nab\nab");
  EXPECT_PRED2(sameSize, label->getContentSize(), Size(one.width, 3 * lineHeight));
  label->setLineSpacing(4);
  // Spacing goes only between lines: 3 lines have 2 gaps, so the height grows by 2 * 4 = 8.
  EXPECT_EQ(label->getContentSize().height, 3 * lineHeight + 2 * 4);
  // Reset so the wrapping checks below measure plain lines.
  label->setLineSpacing(0);

  // Words move to the next line when they would pass the width; the break's space is not counted.
  label->setString("ab ab ab");
  const float full = label->getContentSize().width;
  // One pixel short of the full width forces a break; the result is two lines.
  label->setMaxLineWidth(full - 1);
  EXPECT_EQ(label->getStringNumLines(), 2);
  // Just over one word's width fits a single "ab" per line, so the widest line equals one.width.
  label->setMaxLineWidth(one.width + 1);
  EXPECT_EQ(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getContentSize().width, one.width);
  // Without spaces a line breaks between any two characters.
  label->setString("abababab");
  EXPECT_EQ(label->getStringNumLines(), 1);
  label->setLineBreakWithoutSpace(true);
  EXPECT_EQ(label->getStringNumLines(), 4);
}

TEST_F(LabelTTFTest, InvalidUTF8KeepsTheTextShown) {
  Label* label = Label::createWithTTF("ab", kFont, 20);
  ASSERT_NE(label, nullptr);
  const Size before = label->getContentSize();
  // getString hands back the bytes as set, but the laid-out text stays "ab": same size, and a
  // length of 2.
  label->setString("a\xC3(");
  EXPECT_EQ(label->getString(), "a\xC3(");
  EXPECT_PRED2(sameSize, label->getContentSize(), before);
  EXPECT_EQ(label->getStringLength(), 2);
}

TEST_F(LabelTTFTest, DrawsGlyphsInTextColourTimesNodeColourInsideItsBox) {
  Label* label = Label::createWithTTF(kBlock, kFont, 24);
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(8, 8);
  // Text colour times node colour, divided by 255: 255, 128 * 255 / 255 = 128 and 0 * 128 / 255 =
  // 0, the colour expected at the centre.
  label->setTextColor(Color4B(255, 128, 0, 255));
  label->setColor(Color3B(255, 255, 128));
  const Size size = label->getContentSize();
  const Pixels pixels = frameWith(label);
  const std::vector<int> box = inkBox(pixels);
  ASSERT_GE(box[0], 0) << "nothing drawn";
  // The ink lies in the label's box, give or take the glyph's edge pixels.
  EXPECT_GE(box[0], 8 - 1);
  EXPECT_GE(box[1], 8 - 1);
  EXPECT_LE(box[2], 8 + int(size.width) + 1);
  EXPECT_LE(box[3], 8 + int(size.height) + 1);
  // The centre of the ink box lies inside the solid block, away from its edges.
  const int cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
  EXPECT_TRUE(glsupport::near(pixels.at(cx, cy), Rgba{255, 128, 0, 255}, 1)) << pixels.at(cx, cy);
}

TEST_F(LabelTTFTest, OpacityFadesTheText) {
  Label* label = Label::createWithTTF(kBlock, kFont, 24);
  ASSERT_NE(label, nullptr);
  // With the default anchor (0.5, 0.5), the label is centred on (32, 32).
  label->setPosition(32, 32);
  label->setOpacity(128);
  const Pixels pixels = frameWith(label);
  const std::vector<int> box = inkBox(pixels);
  ASSERT_GE(box[0], 0);
  const Rgba centre = pixels.at((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
  // Source-alpha blending over opaque black; the destination alpha blends the same way.
  EXPECT_TRUE(glsupport::near(centre, Rgba{128, 128, 128, 191}, 1)) << centre;
}

TEST_F(LabelTTFTest, AlignmentPlacesLinesInTheDimensions) {
  // Where the middle of the ink lands in a 64 x 64 area: near an edge or near the centre.
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    int midX, midY;
  };
  // The read pixels have y growing upward, so TOP expects a high midY (56) and BOTTOM a low one
  // (8). Six pixels of tolerance absorb the glyph's own size.
  for (const Case& c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, 4, 56},
                        Case{TextHAlignment::CENTER, TextVAlignment::CENTER, 32, 32},
                        Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 60, 8}}) {
    Label* label = Label::createWithTTF(kBlock, kFont, 12, Size(64, 64), c.h, c.v);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ZERO);
    const std::vector<int> box = inkBox(frameWith(label));
    ASSERT_GE(box[0], 0);
    // Midpoints use integer division; the alignment is printed as an int to name the failing case.
    EXPECT_NEAR((box[0] + box[2]) / 2, c.midX, 6) << int(c.h);
    EXPECT_NEAR((box[1] + box[3]) / 2, c.midY, 6) << int(c.v);
  }
}

TEST_F(LabelTTFTest, ShadowIsDrawnBehindAtItsOffset) {
  Label* label = Label::createWithTTF(kBlock, kFont, 20);
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 20);
  // An offset of (6, -6) moves the shadow right and down, since y grows upward.
  label->enableShadow(Color4B(0, 0, 255, 255), Size(6, -6));
  const Pixels pixels = frameWith(label);
  const std::vector<int> box = inkBox(pixels);
  ASSERT_GE(box[0], 0);
  // The glyph is white; the shadow shows to the lower right of it.
  EXPECT_EQ(pixels.at(box[2] - 1, box[1] + 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixels.at(box[0] + 1, box[3] - 1), (Rgba{255, 255, 255, 255}));
}

TEST_F(LabelTTFTest, OutlineSurroundsTheGlyph) {
  Label* plain = Label::createWithTTF(kBlock, kFont, 20);
  ASSERT_NE(plain, nullptr);
  plain->setPosition(32, 32);
  // Measured in its own frame; the next frameWith call puts a new scene in place, which leaves the
  // outlined label alone in the second frame.
  const std::vector<int> plainBox = inkBox(frameWith(plain));

  Label* outlined = Label::createWithTTF(kBlock, kFont, 20);
  outlined->setPosition(32, 32);
  outlined->enableOutline(Color4B(0, 255, 0, 255), 3);
  const Pixels pixels = frameWith(outlined);
  const std::vector<int> box = inkBox(pixels);
  ASSERT_GE(box[0], 0);
  // With an outline of thickness 3, the box must grow by at least 2 pixels on each side, leaving
  // one pixel of slack.
  EXPECT_LE(box[0], plainBox[0] - 2);
  EXPECT_GE(box[2], plainBox[2] + 2);
  // Two pixels in from the left edge at mid-height lies in the outline band; the centre stays the
  // white glyph.
  EXPECT_EQ(pixels.at(box[0] + 2, (box[1] + box[3]) / 2), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixels.at((box[0] + box[2]) / 2, (box[1] + box[3]) / 2), (Rgba{255, 255, 255, 255}));
}

TEST_F(LabelTTFTest, SystemFontDrawsWithTheDefaultFace) {
  Label* label = Label::createWithSystemFont(kBlock, "Helvetica", 16);
  ASSERT_NE(label, nullptr);
  // A system font yields a STRING_TEXTURE label, not TTF; the drawing check only needs some ink.
  EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
  EXPECT_GT(label->getContentSize().width, 0);
  label->setPosition(32, 32);
  EXPECT_GE(inkBox(frameWith(label))[0], 0);
}

}  // namespace

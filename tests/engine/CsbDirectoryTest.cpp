// The loader's base directory and pixel-exact textures (createNodeWithDirectory), with real images: the
// names a layout refers to are looked up under the directory, and only that one load switches filtering.

#include "2d/CCSprite.h"
#include "2d/CCSpriteFrameCache.h"
#include "FilesTempDir.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCTexture2D.h"
#include "support/csb/LayoutWriter.h"
#include "support/gl/GLTestFixture.h"
#include "ui/UIButton.h"
#include "ui/UIImageView.h"
#include "ui/UILayout.h"
#include "ui/UIScale9Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cocos2d::CSLoader;
using cocos2d::Node;
namespace fix = csbsupport;
namespace ui = cocos2d::ui;

// Fixture that points a fresh FileUtils at a temporary directory as the resource root, so every
// relative name a test writes or loads lands there; TearDown destroys the loader and FileUtils
// singletons so no base directory or search state reaches the next test.
class CsbDirectoryTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Returns before touching FileUtils when the render fixture skipped the test.
    if (IsSkipped()) return;
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
  }
  void TearDown() override {
    CSLoader::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
    RenderTest::TearDown();
  }

  // A width x height opaque image at `name` under the resource root.
  void image(const std::string& name, int width, int height) const {
    // Creates the name's parent directories first, since images sit several levels down.
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    // width*height*4 bytes for four channels, every byte 200, alpha included.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 200);
    std::string error;
    ASSERT_TRUE(cocos2d::png::encodeToFile(dir.path() + name, pixels.data(), width, height, 4, error)) << error;
  }

  void save(const std::string& name, const fix::Layout& layout) const {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(fix::saveLayout(layout, dir.path() + name));
  }

  // A layout with one of each image-taking class, all naming "Img/<class>.png", and a nested layout.
  fix::Layout everyImage() const {
    // Every name is relative, so where it resolves shows whether the loader put the directory in
    // front; the nested node names Inner.csb.
    fix::Layout layout;
    layout.root->add(fix::sprite("Sprite", fix::Resource("Img/sprite.png")));
    fix::ImageViewOptions image;
    image.file = fix::Resource("Img/image.png");
    image.scale9Enabled = true;
    image.scale9Size = {30, 30};
    layout.root->add(fix::imageView("Image", image));
    fix::ButtonOptions button;
    button.normal = fix::Resource("Img/normal.png");
    button.pressed = fix::Resource("Img/pressed.png");
    layout.root->add(fix::button("Button", button));
    fix::PanelOptions panel;
    panel.backGroundImage = fix::Resource("Img/panel.png");
    layout.root->add(fix::panel("Panel", panel));
    layout.root->add(fix::projectNode("Nested", "Inner.csb"));
    return layout;
  }

  files_test::TempDir dir;
};

TEST_F(CsbDirectoryTest, NamesInTheLayoutResolveUnderTheDirectory) {
  // These images exist only under CS/UI/Img, so a sprite that finds its image proves the directory
  // was prefixed.
  for (const char* name : {"sprite", "image", "normal", "pressed"}) image(std::string("CS/UI/Img/") + name + ".png", 4, 6);
  image("Img/panel.png", 8, 2);  // the panel's background image is looked up as written
  // Both panel images exist, 8 wide at the root and 5 under CS/UI; the width of 8 below shows that
  // the root one was used.
  image("CS/UI/Img/panel.png", 5, 5);
  save("CS/UI/Title.csb", everyImage());
  fix::Layout inner;
  inner.root = fix::node("InnerRoot");
  inner.root->add(fix::node("InnerChild"));
  save("CS/UI/Inner.csb", inner);

  Node* root = CSLoader::createNodeWithDirectory("CS/UI", "Title.csb", false);
  ASSERT_NE(root, nullptr);
  auto* sprite = dynamic_cast<cocos2d::Sprite*>(root->getChildByName("Sprite"));
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getContentSize().width, 4.f) << "the image's size replaces the file's";
  EXPECT_EQ(sprite->getContentSize().height, 6.f);
  auto* imageView = dynamic_cast<ui::ImageView*>(root->getChildByName("Image"));
  ASSERT_NE(imageView, nullptr);
  EXPECT_EQ(imageView->getTextureFile(), "CS/UI/Img/image.png");
  // Scale-9 is on with a 30x30 size, so the view is 30 wide rather than the image's 4.
  EXPECT_EQ(imageView->getContentSize().width, 30.f);
  auto* button = dynamic_cast<ui::Button*>(root->getChildByName("Button"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isNormalTextureLoaded());
  EXPECT_TRUE(button->isPressedTextureLoaded());
  auto* panel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getBackGroundImageTextureSize().width, 8.f);
  // Inner.csb also resolves under CS/UI, so the nested node gets InnerChild.
  EXPECT_EQ(root->getChildByName("Nested")->getChildByName("InnerChild") != nullptr, true);

  // The directory lasts only for that call.
  EXPECT_EQ(CSLoader::getInstance()->getBaseDirectory(), "");
  // Without a directory, Title.csb is looked up at the root, where there is none, so no node is
  // made.
  EXPECT_EQ(CSLoader::createNode("Title.csb"), nullptr);
  Node* plain = CSLoader::createNode("CS/UI/Title.csb");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getChildByName("Sprite")->getContentSize().width, 0.f) << "Img/sprite.png is not at the root";
  // Inner.csb is not at the root either, so the nested node has no children.
  EXPECT_EQ(plain->getChildByName("Nested")->getChildrenCount(), 0);
}

TEST_F(CsbDirectoryTest, EmptyAndSlashEndedDirectories) {
  image("Img/sprite.png", 3, 3);
  image("Img/image.png", 3, 3);
  save("Title.csb", everyImage());
  // An empty directory leaves names as written: Img/sprite.png at the root is 3 wide.
  Node* root = CSLoader::createNodeWithDirectory("", "Title.csb", false);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getChildByName("Sprite")->getContentSize().width, 3.f);
  EXPECT_EQ(dynamic_cast<ui::ImageView*>(root->getChildByName("Image"))->getTextureFile(), "Img/image.png");

  CSLoader* loader = CSLoader::getInstance();
  loader->setBaseDirectory("CS/UI/");
  // Directory and name are joined with '/' even when the directory already ends in one, giving
  // "//"; an empty directory leaves the name alone.
  EXPECT_EQ(loader->getPathWithBaseDirectory("a.png"), "CS/UI//a.png");
  loader->setBaseDirectory("");
  EXPECT_EQ(loader->getPathWithBaseDirectory("a.png"), "a.png");

  image("CS/UI/Img/image.png", 3, 3);
  save("CS/UI/Title.csb", everyImage());
  // A load with a slash-ended directory carries the same "//" into the texture name.
  Node* doubled = CSLoader::createNodeWithDirectory("CS/UI/", "Title.csb", false);
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(dynamic_cast<ui::ImageView*>(doubled->getChildByName("Image"))->getTextureFile(), "CS/UI//Img/image.png");
}

// A name the layout leaves empty (a button without images) is no file: nothing is looked up for it, so
// the only missing-file line is the one for an image that is named and really missing.
TEST_F(CsbDirectoryTest, OnlyFilesReallyMissingAreReportedMissing) {
  image("CS/Scene/Img/normal.png", 4, 4);
  fix::Layout layout;
  // A button with default options names no images, so nothing is looked up and its normal texture
  // stays unloaded.
  layout.root->add(fix::button("Plain", fix::ButtonOptions{}));
  fix::ButtonOptions lost;
  lost.normal = fix::Resource("Img/normal.png");
  lost.pressed = fix::Resource("Img/lost.png");
  layout.root->add(fix::button("Lost", lost));
  save("CS/Scene/Title.csb", layout);

  // Captures stdout during the load to collect the lines that report missing files.
  testing::internal::CaptureStdout();
  Node* root = CSLoader::createNodeWithDirectory("CS/Scene", "Title.csb", false);
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_NE(root, nullptr);
  std::vector<std::string> missing;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("No file found") != std::string::npos) missing.push_back(line);
  // Only Lost's pressed image, which is named but absent, is reported, with the directory
  // prefixed.
  EXPECT_EQ(missing, std::vector<std::string>{
                         "cocos2d: fullPathForFilename: No file found at CS/Scene/Img/lost.png. Possible missing file."})
      << log;
  auto* plain = dynamic_cast<ui::Button*>(root->getChildByName("Plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->isNormalTextureLoaded());
  EXPECT_TRUE(dynamic_cast<ui::Button*>(root->getChildByName("Lost"))->isNormalTextureLoaded());
}

// Sliced images made during an aliased load get nearest-neighbour filtering; images of plain files loaded
// by sprites do not, and later loads keep the default filtering.
TEST_F(CsbDirectoryTest, PixelExactTexturesOnlyInsideTheAliasedLoad) {
  for (const char* name : {"sprite", "image", "normal"}) image(std::string("UI/Img/") + name + ".png", 4, 4);
  save("UI/Title.csb", everyImage());
  // true requests the aliased load; the loader's alias flag is back to false once the call
  // returns.
  Node* root = CSLoader::createNodeWithDirectory("UI", "Title.csb", true);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(CSLoader::getInstance()->isAliasTexture());
  auto* imageView = dynamic_cast<ui::ImageView*>(root->getChildByName("Image"));
  ASSERT_NE(imageView->getImageRenderer()->getTexture(), nullptr);
  // The sliced image view and the button's normal renderer get nearest-neighbour textures, while
  // the sprite's image keeps anti-aliasing.
  EXPECT_FALSE(imageView->getImageRenderer()->getTexture()->isAntiAlias());
  auto* button = dynamic_cast<ui::Button*>(root->getChildByName("Button"));
  EXPECT_FALSE(button->getRendererNormal()->getTexture()->isAntiAlias());
  EXPECT_TRUE(static_cast<cocos2d::Sprite*>(root->getChildByName("Sprite"))->getTexture()->isAntiAlias());

  // A separate file under Other, so the later load reads a different image from the aliased one;
  // its anti-aliasing shows that the default filtering is back.
  image("Other/Img/image.png", 4, 4);
  save("Other/Title.csb", everyImage());
  Node* later = CSLoader::createNodeWithDirectory("Other", "Title.csb", false);
  ASSERT_NE(later, nullptr);
  auto* laterImage = dynamic_cast<ui::ImageView*>(later->getChildByName("Image"));
  EXPECT_TRUE(laterImage->getImageRenderer()->getTexture()->isAntiAlias());
}

// An atlas listed by a layout is loaded under the directory before the nodes are built, and frame names
// are looked up under the directory too: frames keyed without it are not found.
TEST_F(CsbDirectoryTest, AtlasFramesUnderTheDirectory) {
  image("UI/atlas.png", 16, 16);
  // Builds one frame entry whose sourceSize is cut from the rect: for "{{0,0},{4,6}}", the text
  // from two past "},{" is "{4,6}}", and dropping its last character leaves "{4,6}".
  const auto frame = [](const char* name, const char* rect) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" +
           (std::string(rect).substr(std::string(rect).find("},{") + 2, std::string::npos).erase(
               std::string(rect).substr(std::string(rect).find("},{") + 2).size() - 1)) +
           "</string></dict>";
  };
  std::ofstream(dir.path() + "UI/atlas.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
      << frame("UI/a.png", "{{0,0},{4,6}}") << frame("UI/b.png", "{{4,0},{5,5}}") << frame("c.png", "{{0,8},{3,3}}")
      << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
         "<string>atlas.png</string></dict></dict></plist>";

  fix::Layout layout;
  // The layout lists atlas.plist, which is loaded from UI before the nodes are built.
  layout.textures = {"atlas.plist"};
  // sized(50, 50) sets a size that a found frame replaces, so C keeping 50 shows that its frame
  // was not found.
  layout.root->add(fix::sprite("A", fix::Resource("a.png", "atlas.plist", 1)).sized(50, 50));
  layout.root->add(fix::sprite("C", fix::Resource("c.png", "atlas.plist", 1)).sized(50, 50));
  fix::ImageViewOptions image;
  image.file = fix::Resource("b.png");  // no such file: the frame of that name
  layout.root->add(fix::imageView("B", image));
  fix::ButtonOptions button;
  button.normal = fix::Resource("b.png");
  button.pressed = fix::Resource("b.png");  // pressed images do not fall back to frames
  layout.root->add(fix::button("Button", button));
  save("UI/Title.csb", layout);

  Node* root = CSLoader::createNodeWithDirectory("UI", "Title.csb", false);
  ASSERT_NE(root, nullptr);
  // The atlas loaded from UI caches its frames under their keys.
  EXPECT_NE(cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("UI/a.png"), nullptr);
  const Node* a = root->getChildByName("A");
  EXPECT_EQ(a->getContentSize().width, 4.f);
  EXPECT_EQ(a->getContentSize().height, 6.f);
  EXPECT_EQ(root->getChildByName("C")->getContentSize().width, 50.f) << "looked up as UI/c.png: not there";
  auto* imageView = dynamic_cast<ui::ImageView*>(root->getChildByName("B"));
  ASSERT_NE(imageView, nullptr);
  // b.png names no file, so the view takes the frame UI/b.png, which is 5 wide.
  EXPECT_EQ(imageView->getTextureFile(), "UI/b.png");
  EXPECT_EQ(imageView->getImageRenderer()->getOriginalSize().width, 5.f);
  auto* loaded = dynamic_cast<ui::Button*>(root->getChildByName("Button"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->isNormalTextureLoaded());
  EXPECT_FALSE(loaded->isPressedTextureLoaded());
  // A non-aliased load leaves the atlas texture anti-aliased.
  EXPECT_TRUE(static_cast<cocos2d::Sprite*>(root->getChildByName("A"))->getTexture()->isAntiAlias());
}

// An aliased load switches the atlases it loads to nearest-neighbour filtering.
TEST_F(CsbDirectoryTest, AliasedLoadSwitchesItsAtlases) {
  image("Pix/atlas.png", 8, 8);
  // One 2x2 frame keyed Pix/dot.png, which the sprite's dot.png resolves to under the Pix
  // directory.
  std::ofstream(dir.path() + "Pix/atlas.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
         "<key>Pix/dot.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key>"
         "<string>{0,0}</string><key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{2,2}}"
         "</string><key>sourceSize</key><string>{2,2}</string></dict></dict><key>metadata</key><dict><key>format"
         "</key><integer>2</integer><key>textureFileName</key><string>atlas.png</string></dict></dict></plist>";
  fix::Layout layout;
  layout.textures = {"atlas.plist"};
  layout.root->add(fix::sprite("Dot", fix::Resource("dot.png", "atlas.plist", 1)));
  save("Pix/Title.csb", layout);
  // The aliased load switches the atlas texture it loads to nearest-neighbour filtering, which the
  // dot sprite's texture shows.
  Node* root = CSLoader::createNodeWithDirectory("Pix", "Title.csb", true);
  ASSERT_NE(root, nullptr);
  auto* dot = static_cast<cocos2d::Sprite*>(root->getChildByName("Dot"));
  ASSERT_NE(dot->getTexture(), nullptr);
  EXPECT_FALSE(dot->getTexture()->isAntiAlias());
}

}  // namespace

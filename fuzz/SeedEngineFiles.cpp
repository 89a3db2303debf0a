// Writes the engine reader fuzz targets' own seeds, one folder per corpus: layouts with timelines (every
// key kind, easings, speeds, a nested layout) and a stage's placements, PNG images, user defaults files,
// bitmap-font descriptions, atlases of each format and body outline lists.
// Usage: SeedEngineFiles <output folder>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CCPngCodec.h"
#include "support/csb/LayoutWriter.h"

namespace {

namespace fix = csbsupport;

// Writes the text as it is and answers false when the file cannot be opened or written, so main
// can report the failure without stopping.
bool save(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

fix::Layout animatedLayout() {
  fix::Layout layout;
  fix::TextOptions text;
  text.text = "hello";
  text.fontSize = 20;
  // The second tag number, 11 here and 12 on Inner, is the number each timeline below names.
  layout.root->add(fix::sprite("Hero", fix::Resource("hero.png")).tagged(1, 11).at(10, 20));
  layout.root->add(fix::panel("Panel").sized(100, 50).add(fix::text("Label", text)).add(fix::imageView("Image")));
  layout.root->add(fix::button("Button").add(fix::textBMFont("Digits", {{"digits.fnt"}, "123"})));
  // Inner is a nested layout referenced by the file name inner.csb, which is not among the layouts
  // this program writes.
  layout.root->add(fix::projectNode("Inner", "inner.csb", 0.5f).tagged(2, 12));
  layout.action = fix::Action{};
  layout.action->duration = 60;
  layout.action->speed = 0.5f;
  // There is one timeline for each key kind. The first Position key's easing has type -1 with four
  // control points from (0,0) to (1,1); the other easings give only a type number and no points.
  layout.action->timelines = {
      {"Position", 11, {{0, fix::PointKey{{1, 2}}, true, fix::Easing{-1, {{0, 0}, {0.25f, 0.1f}, {0.75f, 0.9f}, {1, 1}}}},
                        {30, fix::PointKey{{5, 6}}, true, fix::Easing{3, {}}}}},
      {"Scale", 11, {{0, fix::ScaleKey{{2, 3}}, false}, {20, fix::ScaleKey{{1, 1}}, true, fix::Easing{26, {}}}}},
      {"RotationSkew", 11, {{0, fix::ScaleKey{{15, 25}}}}},
      {"AnchorPoint", 11, {{0, fix::ScaleKey{{0.25f, 0.75f}}}}},
      {"CColor", 11, {{0, fix::ColorKey{{10, 20, 30, 40}}}}},
      {"Alpha", 11, {{0, fix::IntKey{128}, true, fix::Easing{4, {}}}, {10, fix::IntKey{255}}}},
      {"ZOrder", 11, {{0, fix::IntKey{7}}}},
      {"VisibleForFrame", 11, {{0, fix::BoolKey{false}}}},
      {"FrameEvent", 11, {{5, fix::EventKey{"hit"}}}},
      {"BlendFunc", 11, {{0, fix::BlendKey{{770, 1}}}}},
      {"FileData", 11, {{0, fix::TextureKey{fix::Resource("other.png")}}}},
      {"ActionValue", 12, {{0, fix::InnerActionKey{0, "-- ALL --", 0}}, {30, fix::InnerActionKey{2, "walk", 3}}}},
  };
  // The animations split the 60-frame duration: stand covers frames 0 to 40 and walk covers 41 to
  // 59. walk is also the name the inner action key at frame 30 uses.
  layout.animations = {{"stand", 0, 40}, {"walk", 41, 59}};
  return layout;
}

std::vector<std::pair<std::string, fix::Layout>> layouts() {
  std::vector<std::pair<std::string, fix::Layout>> all;
  all.emplace_back("animated.csb", animatedLayout());
  fix::Layout plain;
  // Without an action this layout is written with no timeline at all, unlike animated.csb.
  plain.action.reset();
  // Three levels of nesting: a node holding a single node holding a sprite.
  plain.root->add(fix::node("A").add(fix::singleNode("B").add(fix::sprite("C"))));
  all.emplace_back("plain.csb", plain);
  fix::Layout views;
  views.root->add(fix::scrollView("Scroll")).add(fix::listView("List")).add(fix::pageView("Page"));
  views.root->add(fix::textField("Field"));
  all.emplace_back("views.csb", views);
  // A stage's placements: a start, kinds in front and behind, generator and counter kinds, an ignored
  // sprite, a nested one and one that is no sprite.
  fix::Layout stage;
  stage.action.reset();
  stage.root->add(fix::sprite("PlayerStart_1").at(70, 140));
  // Truck carries a rotation and unequal scales, so a placement reader sees more than a position.
  stage.root->add(fix::sprite("Truck_1").at(140, 35).rotated(90).scaled(1.5f, 2.0f));
  stage.root->add(fix::sprite("FarmConveyor_1").at(300, 200));
  stage.root->add(fix::sprite("Orange_1").at(10, 10));
  stage.root->add(fix::sprite("BgAtari_1"));
  stage.root->add(fix::node("Holder").add(fix::sprite("Hat_1")));
  stage.root->add(fix::panel("Dog_panel"));
  all.emplace_back("stage.csb", stage);
  return all;
}

// The user defaults files: one with two entries; one with a value unlike the others and a key a
// given twice, first empty; and a bare root with no XML declaration.
const char* const kUserDefaults[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot><score>AQID</score><name>bmFtZQ==</name>"
    "</userDefaultRoot>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot><score>A!</score><a></a><a>YQ==</a>"
    "</userDefaultRoot>\n",
    "<userDefaultRoot/>",
};

// The first font is complete, with one page, three chars, a negative x offset and a negative
// kerning pair. The second has no info line, two pages, no chars count and a char id above 255 on
// page 1.
const char* const kBitmapFonts[] = {
    "info face=\"Squares\" size=6 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=6 base=5 scaleW=16 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"p.png\"\n"
    "chars count=3\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
    "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\n"
    "char id=66 x=4 y=0 width=4 height=4 xoffset=-1 yoffset=1 xadvance=5 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n",
    "common lineHeight=10 base=8 pages=2\npage id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\n"
    "char id=20320 x=1 y=1 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=1\n",
};

// Wraps the body in a property list whose top level is one dict, so callers pass key and value
// pairs.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>" +
         body + "</dict></plist>\n";
}

// An atlas is a frames dict beside metadata giving the format number and a texture file name.
std::string atlas(int format, const std::string& frames) {
  return plist("<key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict><key>format</key><integer>" +
               std::to_string(format) + "</integer><key>textureFileName</key><string>atlas.png</string></dict>");
}

// Every atlas defines a.png, the frame the atlas fuzz target looks up. Format 0 gives a negative
// original width; format 2 gives a rotated frame plus a second frame with only its rect; format 3
// gives an alias.
std::vector<std::string> atlases() {
  return {
      atlas(0, "<key>a.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real><key>width</key>"
               "<real>8</real><key>height</key><real>8</real><key>offsetX</key><real>1</real><key>offsetY</key>"
               "<real>-1</real><key>originalWidth</key><integer>-10</integer><key>originalHeight</key>"
               "<integer>10</integer></dict>"),
      atlas(1, "<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key>"
               "<string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>"),
      atlas(2, "<key>a.png</key><dict><key>frame</key><string>{{8,0},{4,16}}</string><key>offset</key>"
               "<string>{1,-1}</string><key>rotated</key><true/><key>sourceSize</key><string>{18,6}</string>"
               "</dict><key>b.png</key><dict><key>frame</key><string>{{60,60},{8,8}}</string></dict>"),
      atlas(3, "<key>a.png</key><dict><key>aliases</key><array><string>alias</string></array>"
               "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{8,8}</string>"
               "<key>spriteSourceSize</key><string>{8,8}</string><key>textureRect</key>"
               "<string>{{0,0},{8,8}}</string><key>textureRotated</key><false/></dict>"),
  };
}

std::string bodies() {
  // Every fixture shares the same density, friction, restitution, sensor and filter values, and
  // differs only by its type and geometry.
  auto fixture = [](const std::string& type, const std::string& geometry) {
    return "<dict><key>density</key><real>2</real><key>friction</key><real>0.5</real><key>restitution</key>"
           "<real>0</real><key>isSensor</key><false/><key>filter_categoryBits</key><integer>1</integer>"
           "<key>filter_maskBits</key><integer>65535</integer><key>fixture_type</key><string>" +
           type + "</string>" + geometry + "</dict>";
  };
  // A 70 by 70 square, whose side matches the ptm_ratio of 70, and below it a circle of radius 20
  // centred at (35, 35).
  const std::string polygon = fixture(
      "POLYGON", "<key>polygons</key><array><array><string>{0,0}</string><string>{70,0}</string>"
                 "<string>{70,70}</string><string>{0,70}</string></array></array>");
  const std::string circle = fixture(
      "CIRCLE", "<key>circle</key><dict><key>position</key><string>{35,35}</string><key>radius</key>"
                "<real>20</real></dict>");
  // The one body is named block, the name the body fuzz target asks for, with its anchor point at
  // the middle.
  return plist("<key>bodies</key><dict><key>block</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string>"
               "<key>fixtures</key><array>" + polygon + circle + "</array></dict></dict><key>metadata</key>"
               "<dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>70</real></dict>");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // Every corpus folder is made first, so the writes below can only fail for other reasons.
  for (const char* corpus : {"layouts", "pngs", "userdefaults", "bitmapfonts", "atlases", "bodyplists"})
    std::filesystem::create_directories(root / corpus);
  // ok collects every result with &=, so a failure does not stop the later seeds; it only changes
  // the exit code.
  bool ok = true;
  for (const auto& [name, layout] : layouts()) ok &= fix::saveLayout(layout, (root / "layouts" / name).string());
  for (int channels : {3, 4}) {
    std::vector<unsigned char> pixels(std::size_t(5 * 3 * channels));
    // Pixel bytes wrap at 256: i = 7 gives 259, which is stored as 3. The images are 5 by 3, with
    // 45 and 60 bytes.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37);
    std::string error;
    ok &= cocos2d::png::encodeToFile((root / "pngs" / ("image" + std::to_string(channels) + ".png")).string(),
                                     pixels.data(), 5, 3, channels, error);
  }
  // n restarts at zero for each group, so each folder numbers its files from 0.
  int n = 0;
  for (const char* text : kUserDefaults) ok &= save(root / "userdefaults" / ("user" + std::to_string(n++) + ".xml"), text);
  n = 0;
  for (const char* text : kBitmapFonts) ok &= save(root / "bitmapfonts" / ("font" + std::to_string(n++) + ".fnt"), text);
  n = 0;
  for (const std::string& text : atlases()) ok &= save(root / "atlases" / ("atlas" + std::to_string(n++) + ".plist"), text);
  ok &= save(root / "bodyplists" / "bodies.plist", bodies());
  if (!ok) std::fprintf(stderr, "SeedEngineFiles: cannot write every seed in %s\n", argv[1]);
  return ok ? 0 : 1;
}

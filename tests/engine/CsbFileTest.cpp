// CsbFile on layouts from the fixture writer: per-class options, timelines, the format's defaults and
// malformed input.

#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbFile.h"
#include "support/csb/LayoutWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocostudio::CsbFile;
namespace csb = cocostudio::csb;
namespace fix = csbsupport;

// An absent string becomes "<null>", which keeps it distinct from a present empty string ("").
std::string str(const flatbuffers::String* s) { return s ? s->str() : "<null>"; }

// Owns the bytes a CsbFile views.
struct Opened {
  // bytes is filled in the member initialiser and file is assigned in the body, so the buffer
  // already exists when it is opened. Members are destroyed in reverse declaration order, so file
  // goes before the bytes it views.
  explicit Opened(const fix::Layout& layout) : bytes(fix::writeLayout(layout)) {
    file = CsbFile::open(bytes.data(), bytes.size(), "fixture");
  }
  // This dereferences nodeTree without a check, so it is only usable on layouts that have a root
  // and after file has been checked.
  const csb::NodeTree& root() const { return *file.root()->nodeTree(); }
  const csb::NodeTree& child(unsigned i) const { return *root().children()->Get(i); }

  // Owns the serialised layout; file points into this storage.
  std::vector<std::uint8_t> bytes;
  CsbFile file;
};

TEST(CsbFileTest, NodeTreeRoundTripsWithCommonProperties) {
  fix::Layout layout;
  // Each chained setter returns the node. The two values passed to tagged are read back below as
  // tag 7 and actionTag 4242.
  fix::Node hero = fix::node("Hero").at(12.5f, -4).scaled(2, 0.5f).sized(30, 40).anchored(0.25f, 1).tagged(7, 4242);
  hero.rotationSkew = {10, 20};
  hero.zOrder = -3;
  hero.visible = false;
  hero.alpha = 128;
  // The four components come back as r, g, b and a in that order: r is 10 and a is 40.
  hero.color = {10, 20, 30, 40};
  hero.flipX = true;
  hero.touchEnabled = true;
  hero.customProperty = "user data";
  hero.callBackType = "Click";
  hero.callBackName = "onHero";
  hero.layoutComponent.positionXPercentEnabled = true;
  // positionPercent's second component is read back as positionYPercent, 0.25.
  hero.layoutComponent.positionPercent = {0.5f, 0.25f};
  hero.layoutComponent.horizontalEdge = "LeftEdge";
  hero.layoutComponent.bottomMargin = 9;
  // Hero gets a SingleNode child named Inner, which in turn holds a Leaf node.
  hero.add(fix::singleNode("Inner").add(fix::node("Leaf")));
  // add returns the node it was called on, so Second becomes the root's second child after Hero.
  layout.root->add(std::move(hero)).add(fix::node("Second"));

  const Opened opened(layout);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(str(opened.file.root()->version()), "2.1.0.0");
  // The fixture writer's default root is named Scene.
  EXPECT_EQ(str(CsbFile::widgetOptions(opened.root())->name()), "Scene");
  ASSERT_EQ(opened.root().children()->size(), 2u);
  EXPECT_EQ(str(CsbFile::widgetOptions(opened.child(1))->name()), "Second");

  const csb::NodeTree& node = opened.child(0);
  EXPECT_EQ(CsbFile::className(node), "Node");
  const csb::WidgetOptions& w = *CsbFile::options<csb::WidgetOptions>(node);
  // For class Node the stored class table is the WidgetOptions itself, so both accessors return
  // the same pointer.
  EXPECT_EQ(&w, CsbFile::widgetOptions(node));
  EXPECT_EQ(str(w.name()), "Hero");
  EXPECT_EQ(w.tag(), 7);
  EXPECT_EQ(w.actionTag(), 4242);
  EXPECT_EQ(w.position()->x(), 12.5f);
  EXPECT_EQ(w.position()->y(), -4.f);
  EXPECT_EQ(w.scale()->scaleX(), 2.f);
  EXPECT_EQ(w.scale()->scaleY(), 0.5f);
  EXPECT_EQ(w.rotationSkew()->rotationSkewX(), 10.f);
  EXPECT_EQ(w.rotationSkew()->rotationSkewY(), 20.f);
  EXPECT_EQ(w.anchorPoint()->scaleX(), 0.25f);
  EXPECT_EQ(w.anchorPoint()->scaleY(), 1.f);
  EXPECT_EQ(w.size()->width(), 30.f);
  EXPECT_EQ(w.size()->height(), 40.f);
  EXPECT_EQ(w.zOrder(), -3);
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(w.alpha(), 128);
  EXPECT_EQ(w.color()->a(), 40);
  EXPECT_EQ(w.color()->r(), 10);
  EXPECT_EQ(w.color()->g(), 20);
  EXPECT_EQ(w.color()->b(), 30);
  EXPECT_TRUE(w.flipX());
  // flipY was never set and reads false.
  EXPECT_FALSE(w.flipY());
  EXPECT_TRUE(w.touchEnabled());
  EXPECT_EQ(str(w.customProperty()), "user data");
  EXPECT_EQ(str(w.callBackType()), "Click");
  EXPECT_EQ(str(w.callBackName()), "onHero");
  EXPECT_TRUE(w.layoutComponent()->positionXPercentEnabled());
  EXPECT_EQ(w.layoutComponent()->positionYPercent(), 0.25f);
  EXPECT_EQ(str(w.layoutComponent()->horizontalEdge()), "LeftEdge");
  EXPECT_EQ(w.layoutComponent()->bottomMargin(), 9.f);

  const csb::NodeTree& inner = *node.children()->Get(0);
  EXPECT_EQ(CsbFile::className(inner), "SingleNode");
  // A SingleNode stores SingleNodeOptions, so asking for WidgetOptions returns null, while
  // widgetOptions still reaches the common properties through the class table.
  EXPECT_EQ(CsbFile::options<csb::WidgetOptions>(inner), nullptr);
  ASSERT_NE(CsbFile::options<csb::SingleNodeOptions>(inner), nullptr);
  EXPECT_EQ(str(CsbFile::widgetOptions(inner)->name()), "Inner");
  EXPECT_EQ(CsbFile::widgetOptions(inner)->callBackType(), nullptr);  // absent, as on editor nodes
  EXPECT_EQ(str(CsbFile::widgetOptions(*inner.children()->Get(0))->name()), "Leaf");
}

TEST(CsbFileTest, PerClassOptionsRoundTrip) {
  fix::Layout layout;
  layout.textures = {"sheet.plist"};
  layout.root->add(fix::sprite("Sprite", {"hero.png", "sheet.plist", 1}));
  // This replaces the options of the sprite just added so that it also carries a blend struct,
  // read back below as src 770 and dst 1.
  layout.root->children.back().options = fix::SpriteOptions{{"hero.png", "sheet.plist", 1}, fix::Blend{770, 1}};
  layout.root->add(fix::projectNode("Nested", "CS/Inner.csb", 0.5f));

  fix::PanelOptions panel;
  panel.clipEnabled = true;
  panel.colorType = 2;
  panel.bgStartColor = {1, 2, 3, 4};
  panel.bgColorOpacity = 100;
  panel.colorVector = {0, -1};
  panel.backGroundImage = {"bg.png"};
  layout.root->add(fix::panel("Panel", panel).sized(200, 100));

  fix::ImageViewOptions image;
  image.file = {"frame.png"};
  image.scale9Enabled = true;
  image.capInsets = {1, 2, 3, 4};
  image.scale9Size = {50, 60};
  layout.root->add(fix::imageView("Image", image));

  fix::ButtonOptions button;
  button.normal = {"up.png"};
  button.pressed = {"down.png"};
  button.text = "OK";
  button.fontSize = 24;
  button.textColor = {9, 8, 7, 255};
  button.displaystate = false;
  button.style.outlineEnabled = true;
  button.style.outlineSize = 3;
  button.isLocalized = true;
  layout.root->add(fix::button("Button", button));

  fix::TextOptions text;
  text.text = "Hello";
  text.fontName = "font.ttf";
  text.fontSize = 30;
  text.hAlignment = 1;
  text.isCustomSize = true;
  text.style.shadowEnabled = true;
  text.style.shadowOffset = {4, -5};
  text.isLocalized = true;
  layout.root->add(fix::text("Text", text));
  layout.root->add(fix::textBMFont("Score", {{"digits.fnt"}, "123", true}));

  const Opened opened(layout);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(str(opened.file.root()->textures()->Get(0)), "sheet.plist");

  const auto* sprite = CsbFile::options<csb::SpriteOptions>(opened.child(0));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(str(sprite->fileNameData()->path()), "hero.png");
  EXPECT_EQ(str(sprite->fileNameData()->plistFile()), "sheet.plist");
  EXPECT_EQ(sprite->fileNameData()->resourceType(), 1);
  EXPECT_EQ(sprite->blendFunc()->src(), 770);
  EXPECT_EQ(sprite->blendFunc()->dst(), 1);
  // A sprite's common properties are its SpriteOptions' nodeOptions table, the same pointer
  // widgetOptions returns.
  EXPECT_EQ(CsbFile::widgetOptions(opened.child(0)), sprite->nodeOptions());
  // The anchor reads 0.5 even though this test set none.
  EXPECT_EQ(CsbFile::widgetOptions(opened.child(0))->anchorPoint()->scaleX(), 0.5f);

  const auto* nested = CsbFile::options<csb::ProjectNodeOptions>(opened.child(1));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(str(nested->fileName()), "CS/Inner.csb");
  EXPECT_EQ(nested->innerActionSpeed(), 0.5f);

  const auto* p = CsbFile::options<csb::PanelOptions>(opened.child(2));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->clipEnabled());
  EXPECT_EQ(p->colorType(), 2);
  EXPECT_EQ(p->bgStartColor()->b(), 3);
  EXPECT_EQ(p->bgStartColor()->a(), 4);
  EXPECT_EQ(p->bgColorOpacity(), 100);
  EXPECT_EQ(p->colorVector()->vectorY(), -1.f);
  EXPECT_EQ(str(p->backGroundImageData()->path()), "bg.png");
  // The panel's size comes from sized(200, 100) and is reached through the common properties.
  EXPECT_EQ(p->widgetOptions()->size()->width(), 200.f);

  const auto* i = CsbFile::options<csb::ImageViewOptions>(opened.child(3));
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->scale9Enabled());
  EXPECT_EQ(i->capInsets()->height(), 4.f);
  EXPECT_EQ(i->scale9Size()->height(), 60.f);

  const auto* b = CsbFile::options<csb::ButtonOptions>(opened.child(4));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(str(b->normalData()->path()), "up.png");
  EXPECT_EQ(str(b->pressedData()->path()), "down.png");
  EXPECT_EQ(str(b->text()), "OK");
  EXPECT_EQ(b->fontSize(), 24);
  EXPECT_EQ(b->textColor()->r(), 9);
  EXPECT_FALSE(b->displaystate());
  EXPECT_TRUE(b->outlineEnabled());
  EXPECT_EQ(b->outlineSize(), 3);
  EXPECT_TRUE(b->isLocalized());
  // touchEnabled reads true for the button even though this test never set it.
  EXPECT_TRUE(b->widgetOptions()->touchEnabled());

  const auto* t = CsbFile::options<csb::TextOptions>(opened.child(5));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(str(t->text()), "Hello");
  EXPECT_EQ(str(t->fontName()), "font.ttf");
  EXPECT_EQ(t->fontSize(), 30);
  EXPECT_EQ(t->hAlignment(), 1);
  EXPECT_TRUE(t->isCustomSize());
  EXPECT_TRUE(t->shadowEnabled());
  EXPECT_EQ(t->shadowOffsetX(), 4.f);
  EXPECT_EQ(t->shadowOffsetY(), -5.f);
  EXPECT_TRUE(t->isLocalized());

  const auto* f = CsbFile::options<csb::TextBMFontOptions>(opened.child(6));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(str(f->fileNameData()->path()), "digits.fnt");
  EXPECT_EQ(str(f->text()), "123");
  EXPECT_TRUE(f->isLocalized());
  EXPECT_EQ(str(f->widgetOptions()->name()), "Score");

  // Options are only handed out as the table the node's class stores.
  EXPECT_EQ(CsbFile::options<csb::TextOptions>(opened.child(4)), nullptr);
  EXPECT_EQ(CsbFile::options<csb::ButtonOptions>(opened.child(5)), nullptr);
  // A sprite's class table is SpriteOptions, so asking for WidgetOptions directly returns null.
  EXPECT_EQ(CsbFile::options<csb::WidgetOptions>(opened.child(0)), nullptr);
}

TEST(CsbFileTest, ViewAndTextFieldOptionsRoundTrip) {
  fix::Layout layout;
  fix::ScrollViewOptions scroll;
  scroll.panel.clipEnabled = true;
  scroll.panel.bgColor = {5, 6, 7, 8};
  scroll.innerSize = {300, 900};
  scroll.direction = 1;
  scroll.bounceEnabled = true;
  // Only autohide is turned off here; scrollbarEnabeld, spelled as the accessor is, keeps its
  // default of true, and the autohide time its default of 0.2.
  scroll.scrollbarAutoHide = false;
  layout.root->add(fix::scrollView("Scroll", scroll));

  fix::ListViewOptions list;
  list.panel.backGroundScale9Enabled = true;
  list.panel.scale9Size = {20, 30};
  list.itemMargin = 6;
  list.directionType = "Vertical";
  list.horizontalType = "Align_HorizontalCenter";
  layout.root->add(fix::listView("List", list).add(fix::panel("Item")));

  fix::PageViewOptions page;
  page.panel.colorType = 1;
  layout.root->add(fix::pageView("Pages", page));

  fix::TextFieldOptions field;
  field.placeHolder = "name";
  field.passwordEnabled = true;
  field.passwordStyleText = "*";
  field.maxLengthEnabled = true;
  field.maxLength = 12;
  field.isCustomSize = true;
  field.isLocalized = true;
  layout.root->add(fix::textField("Field", field));

  const Opened opened(layout);
  ASSERT_TRUE(opened.file);
  const auto* s = CsbFile::options<csb::ScrollViewOptions>(opened.child(0));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->clipEnabled());
  EXPECT_EQ(s->bgColor()->a(), 8);
  EXPECT_EQ(s->innerSize()->height(), 900.f);
  EXPECT_EQ(s->direction(), 1);
  EXPECT_TRUE(s->bounceEnabled());
  EXPECT_TRUE(s->scrollbarEnabeld());
  EXPECT_FALSE(s->scrollbarAutoHide());
  EXPECT_EQ(s->scrollbarAutoHideTime(), 0.2f);

  const auto* l = CsbFile::options<csb::ListViewOptions>(opened.child(1));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->backGroundScale9Enabled());
  EXPECT_EQ(l->scale9Size()->height(), 30.f);
  EXPECT_EQ(l->itemMargin(), 6);
  EXPECT_EQ(str(l->directionType()), "Vertical");
  EXPECT_EQ(str(l->horizontalType()), "Align_HorizontalCenter");
  // An unset vertical type reads as an empty string, not null, so the writer emits the field as an
  // empty string.
  EXPECT_EQ(str(l->verticalType()), "");
  // The list's child keeps its own class, Panel.
  EXPECT_EQ(CsbFile::className(*opened.child(1).children()->Get(0)), "Panel");

  const auto* p = CsbFile::options<csb::PageViewOptions>(opened.child(2));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->colorType(), 1);
  EXPECT_EQ(str(p->widgetOptions()->name()), "Pages");

  const auto* f = CsbFile::options<csb::TextFieldOptions>(opened.child(3));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(str(f->placeHolder()), "name");
  EXPECT_TRUE(f->passwordEnabled());
  EXPECT_EQ(str(f->passwordStyleText()), "*");
  EXPECT_TRUE(f->maxLengthEnabled());
  EXPECT_EQ(f->maxLength(), 12);
  EXPECT_TRUE(f->isCustomSize());
  EXPECT_TRUE(f->isLocalized());
}

// The editor omits every scalar equal to its default, so the reader must assume exactly these.
TEST(CsbFileTest, AbsentFieldsReadAsTheFormatDefaults) {
  fix::Layout layout;
  layout.root->add(fix::button("Button")).add(fix::text("Text")).add(fix::panel("Panel"));
  // The single bool key is left at its default, so the writer can omit its value.
  layout.action->timelines = {{"VisibleForFrame", 1, {{0, fix::BoolKey{}}}}};
  const Opened opened(layout);
  ASSERT_TRUE(opened.file);

  // CheckField is a flatbuffers::Table member that reports whether the vtable holds a field, so
  // the generated types are viewed as Table to tell a stored value from an accessor default.
  const auto asTable = [](const void* t) { return static_cast<const flatbuffers::Table*>(t); };
  const csb::WidgetOptions& w = *CsbFile::widgetOptions(opened.child(0));
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(w.alpha(), 255);
  // visible and alpha read as true and 255 above while absent from the vtable: the reader supplies
  // those values as defaults.
  EXPECT_FALSE(asTable(&w)->CheckField(csb::WidgetOptions::VT_VISIBLE));
  EXPECT_FALSE(asTable(&w)->CheckField(csb::WidgetOptions::VT_ALPHA));

  const auto* b = CsbFile::options<csb::ButtonOptions>(opened.child(0));
  EXPECT_TRUE(b->displaystate());
  EXPECT_EQ(b->outlineSize(), 1);
  EXPECT_EQ(b->shadowOffsetX(), 2.f);
  EXPECT_EQ(b->shadowOffsetY(), -2.f);
  EXPECT_FALSE(b->isLocalized());
  // Each of these four fields reads back as its default and has no vtable entry. The printed value
  // identifies which offset failed.
  for (auto field : {csb::ButtonOptions::VT_DISPLAYSTATE, csb::ButtonOptions::VT_OUTLINESIZE,
                     csb::ButtonOptions::VT_SHADOWOFFSETX, csb::ButtonOptions::VT_SHADOWOFFSETY}) {
    EXPECT_FALSE(asTable(b)->CheckField(field)) << field;
  }
  const auto* t = CsbFile::options<csb::TextOptions>(opened.child(1));
  EXPECT_EQ(t->outlineSize(), 1);
  EXPECT_EQ(t->shadowOffsetY(), -2.f);
  // A panel whose opacity was never set reads 255.
  EXPECT_EQ(CsbFile::options<csb::PanelOptions>(opened.child(2))->bgColorOpacity(), 255);

  const csb::BoolFrame* key = opened.file.root()->action()->timeLines()->Get(0)->frames()->Get(0)->boolFrame();
  EXPECT_TRUE(key->tween());
  EXPECT_TRUE(key->value());
  // BoolFrame's value defaults to true, so a key that omits it reads visible.
  EXPECT_FALSE(asTable(key)->CheckField(csb::BoolFrame::VT_VALUE));

  // Tables no fixture writes: empty tables read as the format's defaults.
  flatbuffers::FlatBufferBuilder fbb;
  // These builders finish tables with no fields set, so every accessor below returns its schema
  // default.
  const auto scroll = csb::ScrollViewOptionsBuilder(fbb).Finish();
  const auto easing = csb::EasingDataBuilder(fbb).Finish();
  const auto bar = csb::LoadingBarOptionsBuilder(fbb).Finish();
  const auto slider = csb::SliderOptionsBuilder(fbb).Finish();
  // Union() turns each typed offset into Offset<void>, so all four tables can share one vector,
  // and that vector is the buffer's root.
  fbb.Finish(fbb.CreateVector(std::vector<flatbuffers::Offset<void>>{scroll.Union(), easing.Union(), bar.Union(),
                                                                     slider.Union()}));
  const auto& tables = *flatbuffers::GetRoot<flatbuffers::Vector<flatbuffers::Offset<flatbuffers::Table>>>(
      fbb.GetBufferPointer());
  // The vector hands out plain Table pointers, which are cast to the generated type that was built
  // at that index.
  const auto* s = reinterpret_cast<const csb::ScrollViewOptions*>(tables.Get(0));
  EXPECT_TRUE(s->scrollbarEnabeld());
  EXPECT_TRUE(s->scrollbarAutoHide());
  EXPECT_EQ(s->scrollbarAutoHideTime(), 0.2f);
  EXPECT_EQ(s->bgColorOpacity(), 255);
  EXPECT_EQ(reinterpret_cast<const csb::EasingData*>(tables.Get(1))->type(), -1);
  // The empty tables' defaults are 80 for the loading bar's percent and 50 for the slider's.
  EXPECT_EQ(reinterpret_cast<const csb::LoadingBarOptions*>(tables.Get(2))->percent(), 80);
  EXPECT_EQ(reinterpret_cast<const csb::SliderOptions*>(tables.Get(3))->percent(), 50);
  EXPECT_TRUE(reinterpret_cast<const csb::SliderOptions*>(tables.Get(3))->displaystate());
}

TEST(CsbFileTest, TimelinesAndAnimationsRoundTrip) {
  fix::Layout layout;
  // Each entry is a name with its start and end frame, read back as startIndex and endIndex.
  layout.animations = {{"Wait", 0, 30}, {"Touch", 31, 60}};
  fix::Action& action = *layout.action;
  action.duration = 60;
  action.speed = 0.5f;
  action.currentAnimationName = "Wait";
  action.timelines = {
      {"Position", 11, {{0, fix::PointKey{{1, 2}}, true, fix::Easing{-1, {{0, 0}, {0.25f, 0.1f}, {0.75f, 0.9f}, {1, 1}}}},
                        {30, fix::PointKey{{3, 4}}, false}}},
      {"RotationSkew", 11, {{5, fix::ScaleKey{{45, 90}}, true, fix::Easing{22, {}}}}},
      {"CColor", 11, {{6, fix::ColorKey{{1, 2, 3, 4}}}}},
      {"FileData", 11, {{7, fix::TextureKey{{"b.png", "s.plist", 1}}}}},
      {"FrameEvent", 11, {{8, fix::EventKey{"hit"}}}},
      {"Alpha", 11, {{9, fix::IntKey{128}}}},
      {"VisibleForFrame", 11, {{10, fix::BoolKey{false}, false}}},
      {"ActionValue", 11, {{11, fix::InnerActionKey{2, "Loop", 4}}}},
      {"BlendFunc", 11, {{12, fix::BlendKey{{774, 771}}}}},
  };
  const Opened opened(layout);
  ASSERT_TRUE(opened.file);

  const auto* animations = opened.file.root()->animationList();
  ASSERT_EQ(animations->size(), 2u);
  EXPECT_EQ(str(animations->Get(1)->name()), "Touch");
  EXPECT_EQ(animations->Get(1)->startIndex(), 31);
  EXPECT_EQ(animations->Get(1)->endIndex(), 60);

  const csb::NodeAction& a = *opened.file.root()->action();
  EXPECT_EQ(a.duration(), 60);
  EXPECT_EQ(a.speed(), 0.5f);
  EXPECT_EQ(str(a.currentAnimationName()), "Wait");
  const auto& timelines = *a.timeLines();
  ASSERT_EQ(timelines.size(), 9u);
  // key(t, f) is frame f of timeline t, in the order written above.
  const auto key = [&](unsigned timeline, unsigned frame) { return timelines.Get(timeline)->frames()->Get(frame); };

  EXPECT_EQ(str(timelines.Get(0)->property()), "Position");
  EXPECT_EQ(timelines.Get(0)->actionTag(), 11);
  const csb::PointFrame* first = key(0, 0)->pointFrame();
  EXPECT_EQ(first->position()->y(), 2.f);
  EXPECT_EQ(first->easingData()->type(), -1);
  EXPECT_EQ(first->easingData()->points()->Get(2)->y(), 0.9f);
  const csb::PointFrame* second = key(0, 1)->pointFrame();
  EXPECT_EQ(second->frameIndex(), 30);
  EXPECT_FALSE(second->tween());
  EXPECT_EQ(second->easingData(), nullptr);

  EXPECT_EQ(key(1, 0)->scaleFrame()->scale()->scaleY(), 90.f);
  EXPECT_EQ(key(1, 0)->scaleFrame()->easingData()->type(), 22);
  EXPECT_EQ(key(2, 0)->colorFrame()->color()->a(), 4);
  EXPECT_EQ(str(key(3, 0)->textureFrame()->textureFile()->plistFile()), "s.plist");
  EXPECT_EQ(str(key(4, 0)->eventFrame()->value()), "hit");
  EXPECT_EQ(key(5, 0)->intFrame()->value(), 128);
  EXPECT_FALSE(key(6, 0)->boolFrame()->value());
  EXPECT_FALSE(key(6, 0)->boolFrame()->tween());
  const csb::InnerActionFrame* inner = key(7, 0)->innerActionFrame();
  // frameIndex is 11 because the key was written at frame 11; the 4 that follows it is a separate
  // field, singleFrameIndex.
  EXPECT_EQ(inner->frameIndex(), 11);
  EXPECT_EQ(inner->innerActionType(), 2);
  EXPECT_EQ(str(inner->currentAniamtionName()), "Loop");
  EXPECT_EQ(inner->singleFrameIndex(), 4);
  EXPECT_EQ(key(8, 0)->blendFrame()->blendFunc()->src(), 774);

  // Each key sits in its own slot only.
  EXPECT_EQ(key(0, 0)->scaleFrame(), nullptr);
  EXPECT_EQ(key(5, 0)->boolFrame(), nullptr);
  EXPECT_EQ(key(8, 0)->intFrame(), nullptr);
}

TEST(CsbFileTest, OptionalPartsMayBeAbsent) {
  fix::Layout layout;
  // Resetting root and action leaves those fields out of the written buffer.
  layout.root.reset();
  layout.action.reset();
  const Opened opened(layout);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file.root()->nodeTree(), nullptr);
  EXPECT_EQ(opened.file.root()->action(), nullptr);
  // The animation list is still present, only empty, so the writer emits the vector even when no
  // clips exist.
  EXPECT_EQ(opened.file.root()->animationList()->size(), 0u);
}

// Unknown classes are read only up to their common properties.
TEST(CsbFileTest, UnknownClassShowsOnlyItsCommonProperties) {
  fix::Layout layout;
  fix::Node bone = fix::singleNode("Bone").at(3, 4);
  // The table stays the SingleNodeOptions that singleNode wrote; only the class name changes.
  bone.className = "BoneNode";
  layout.root->add(std::move(bone));
  const Opened opened(layout);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(CsbFile::className(opened.child(0)), "BoneNode");
  EXPECT_EQ(str(CsbFile::widgetOptions(opened.child(0))->name()), "Bone");
  EXPECT_EQ(CsbFile::widgetOptions(opened.child(0))->position()->x(), 3.f);
  // Options are handed out according to the class name, so an unknown class yields no table even
  // though one is stored.
  EXPECT_EQ(CsbFile::options<csb::SingleNodeOptions>(opened.child(0)), nullptr);
}

TEST(CsbFileTest, NodeWithoutOptionsHasNoWidgetOptions) {
  flatbuffers::FlatBufferBuilder fbb;
  // This node has a class name and nothing else, with no options table at all.
  const auto tree = csb::CreateNodeTree(fbb, fbb.CreateString("Sprite"));
  // The zero offsets leave those root fields absent; the tree is passed as the root's node tree.
  fbb.Finish(csb::CreateCSParseBinary(fbb, 0, 0, 0, tree));
  const CsbFile file = CsbFile::open(fbb.GetBufferPointer(), fbb.GetSize(), "bare");
  ASSERT_TRUE(file);
  // With no options table there are no common properties, so widgetOptions returns null rather
  // than failing.
  EXPECT_EQ(CsbFile::widgetOptions(*file.root()->nodeTree()), nullptr);
  EXPECT_EQ(CsbFile::options<csb::SpriteOptions>(*file.root()->nodeTree()), nullptr);
}

TEST(CsbFileTest, MalformedInputIsRefused) {
  const std::vector<std::uint8_t> good = fix::writeLayout(fix::Layout{});
  ASSERT_TRUE(CsbFile::open(good.data(), good.size(), "good"));

  // A null pointer with zero length and a valid pointer with zero length are both refused.
  EXPECT_FALSE(CsbFile::open(nullptr, 0, "null"));
  EXPECT_FALSE(CsbFile::open(good.data(), 0, "empty"));
  // The first 7 bytes of a valid file are refused as well.
  EXPECT_FALSE(CsbFile::open(good.data(), 7, "short"));
  const std::vector<std::uint8_t> zeros(64, 0);
  EXPECT_FALSE(CsbFile::open(zeros.data(), zeros.size(), "zeros"));
  const std::vector<std::uint8_t> text = {'<', '?', 'x', 'm', 'l', ' ', 'v', 'e', 'r', 's', 'i', 'o', 'n', '>'};
  EXPECT_FALSE(CsbFile::open(text.data(), text.size(), "text"));

  // The copy starts one byte into a larger vector, so shifted.data() + 1 is at an odd address. The
  // flatbuffers verifier checks alignment by default, so the otherwise valid bytes are refused.
  std::vector<std::uint8_t> shifted(good.size() + 1);
  std::copy(good.begin(), good.end(), shifted.begin() + 1);
  EXPECT_FALSE(CsbFile::open(shifted.data() + 1, good.size(), "misaligned"));
}

// Nesting beyond the verifier's depth limit is refused instead of exhausting the stack.
TEST(CsbFileTest, AbsurdNestingIsRefused) {
  // The loop wraps the leaf depth times, building a chain of depth + 1 nodes from the bottom up.
  const auto nested = [](int depth) {
    fix::Layout layout;
    fix::Node leaf = fix::node("leaf");
    for (int i = 0; i < depth; ++i) {
      fix::Node parent = fix::node("level");
      parent.add(std::move(leaf));
      // The current chain is moved into the new parent, and the parent becomes the chain for the
      // next level.
      leaf = std::move(parent);
    }
    layout.root = std::move(leaf);
    return fix::writeLayout(layout);
  };
  // Depth 40 opens and depth 500 does not; the verifier's limit lies between these two values.
  const std::vector<std::uint8_t> deep = nested(40);
  EXPECT_TRUE(CsbFile::open(deep.data(), deep.size(), "deep"));
  const std::vector<std::uint8_t> absurd = nested(500);
  EXPECT_FALSE(CsbFile::open(absurd.data(), absurd.size(), "absurd"));
}

// A node table named from several places would be built once per place: one child named ten times, five
// levels deep, makes 100,000 nodes of a few hundred bytes. The file is refused, with a log line, in the
// time its distinct tables take to check; so is one naming a table twice in one list.
TEST(CsbFileTest, ANodeTableNamedFromMoreThanOnePlaceIsRefused) {
  // Each level's children vector repeats the previous level's offset namesPerLevel times. One
  // table is thus named from many places, while only depth + 1 distinct tables are written.
  const auto shared = [](int namesPerLevel, int depth) {
    flatbuffers::FlatBufferBuilder fbb;
    auto level = csb::CreateNodeTree(fbb, fbb.CreateString("Node"));
    for (int i = 0; i < depth; ++i) {
      const std::vector<flatbuffers::Offset<csb::NodeTree>> children(std::size_t(namesPerLevel), level);
      level = csb::CreateNodeTree(fbb, fbb.CreateString("Node"), fbb.CreateVector(children));
    }
    fbb.Finish(csb::CreateCSParseBinary(fbb, 0, 0, 0, level));
    return std::vector<std::uint8_t>(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
  };
  // With one name per level every table is named once, so this five-level chain opens.
  const std::vector<std::uint8_t> chain = shared(1, 5);
  EXPECT_TRUE(CsbFile::open(chain.data(), chain.size(), "chain"));

  struct Case {
    int namesPerLevel;
    int depth;
  };
  // (2, 1) names one child twice in a single list. (10, 5) gives 10^5 = 100,000 paths to the
  // bottom table.
  for (const Case c : {Case{2, 1}, Case{10, 5}}) {
    const std::vector<std::uint8_t> bytes = shared(c.namesPerLevel, c.depth);
    // Standard output is captured so the refusal's log line can be checked.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CsbFile::open(bytes.data(), bytes.size(), "shared"));
    cocos2d::Data data;
    // Data::copy keeps its own copy of the bytes. The loader must then refuse the same buffer and
    // return null.
    data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(cocos2d::CSLoader::createNode(data), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    // The log line begins with the label given to open, here "shared".
    EXPECT_NE(log.find("shared: one node table is named from more than one place"), std::string::npos) << log;
  }
  // Releases the loader's shared instance used by createNode so it does not outlive this test.
  cocos2d::CSLoader::destroyInstance();
}

}  // namespace

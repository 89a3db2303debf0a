#include "StageWidgets.h"

#include <string>

#include "SampleLayouts.h"
#include "StagePanel.h"
#include "WidgetGeometry.h"
#include "support/csb/ServiceLayouts.h"

namespace sample {

namespace {

using namespace talavm;
using namespace widgetmap;

const std::string kButton = "Module.Gui.SimpleButton";
const std::string kListView = "Module.Gui.SimpleListView";
const std::string kPageView = "Module.Gui.SimplePageView";
const std::string kScrollView = "Module.Gui.SimpleScrollView";
const std::string kTextField = "Module.Gui.TextField";
const std::string kLabel = "Cocos2d.Label";

// The hooks' registers: R8 holds the widget at hand, R9 to R13 arguments, calls go through the window
// at kWindow.
enum : std::uint8_t { kWidget = 8, kArg = 9, kArg2 = 10, kArg3 = 11, kArg4 = 12, kFlag = 13 };
constexpr std::uint8_t kWindow = 60;

// The widget wrappers: the scene field, its class and the layout node it binds to.
struct Wrapper {
  const char* field;
  const std::string& cls;
  const char* node;
};
const Wrapper kWrappers[] = {
    {"walkButton", kButton, "WalkButton"}, {"list", kListView, "List"},       {"pages", kPageView, "Pages"},
    {"scroll", kScrollView, "Scroll"},     {"input", kTextField, "Input"},
};

// A scrolling view's panel part: clipped, touchable, bottom-left corner at the box's.
template <class Options>
csbsupport::Node placeView(csbsupport::Node view, Options& options, const Box& box) {
  options.panel.clipEnabled = true;
  view.touchEnabled = true;
  return view.sized(box.width, box.height).at(box.left(), bottom(box));
}

csbsupport::Node list() {
  csbsupport::ListViewOptions options;
  options.directionType = "Vertical";
  options.innerSize = {kList.width, kRowHeight * float(kRowColours.size())};
  csbsupport::Node view = placeView(csbsupport::listView("List"), options, kList);
  for (std::size_t i = 0; i < kRowColours.size(); ++i)
    view.add(csbsupport::colourPanel("Row" + std::to_string(i), rgba(kRowColours[i]), kList.width, kRowHeight));
  view.options = options;
  return view;
}

csbsupport::Node pages() {
  csbsupport::PageViewOptions options;
  csbsupport::Node view = placeView(csbsupport::pageView("Pages"), options, kPages);
  for (std::size_t i = 0; i < kPageColours.size(); ++i)
    view.add(csbsupport::colourPanel("Page" + std::to_string(i), rgba(kPageColours[i]), kPages.width, kPages.height));
  view.options = options;
  return view;
}

csbsupport::Node scroll() {
  csbsupport::ScrollViewOptions options;
  options.direction = 1;  // vertical
  const float height = kBandHeight * float(kBandColours.size());
  options.innerSize = {kScroll.width, height};
  csbsupport::Node view = placeView(csbsupport::scrollView("Scroll"), options, kScroll);
  for (std::size_t i = 0; i < kBandColours.size(); ++i)
    view.add(csbsupport::colourPanel("Band" + std::to_string(i), rgba(kBandColours[i]), kScroll.width, kBandHeight)
                 .at(0, height - kBandHeight * float(i + 1)));
  view.options = options;
  return view;
}

csbsupport::Node input() {
  csbsupport::TextFieldOptions options;
  options.fontResource = csbsupport::Resource(kFont);
  options.fontName = kFont;
  options.fontSize = int(kTextSize);
  return csbsupport::textField("Input", options).sized(kInput.width, kInput.height).at(kInput.x, kInput.y);
}

// R[to] = the scene's field.
void load(SceneWriter& w, Script& s, std::uint8_t to, const std::string& field) {
  s.code.op(kOpLoad64Member, to, 0, w.member(field));
}

// R[kFlag] = the bool member `declaration` of the widget in R8; a bool result fills only the low byte.
void askBool(Script& s, const std::string& cls, const std::string& declaration) {
  s.loadBool(kWindow, false).call(kWindow, cls, declaration, {kKeep, kWidget}).move(kFlag, kWindow);
}

}  // namespace

void addStageWidgetNodes(csbsupport::Node& root) {
  using stagemap::kWalkButton;
  root.add(colourBox("WalkMark", kWalkButton, kWalkColour));
  root.add(csbsupport::button("WalkButton", titledButton("Walk", 40, rgba(kWalkTitleColour)))
               .sized(kWalkButton.width, kWalkButton.height)
               .at(kWalkButton.x, kWalkButton.y));
  root.add(colourBox("InputGround", kInput, kTextGround));
  root.add(input());
  root.add(colourBox("EchoGround", kEcho, kTextGround));
  root.add(list());
  root.add(pages());
  root.add(scroll());
}

// Each wrapper bound to its node; the list starts with its first rows in view and snaps the row nearest
// its centre there, the scroll view starts at its top; the label that echoes the text field goes on the
// layout.
void stageWidgetsStart(SceneWriter& w, Script& s) {
  for (const Wrapper& wrapper : kWrappers) w.field(wrapper.field, wrapper.cls);
  w.field("echo", kLabel);
  for (const Wrapper& wrapper : kWrappers) {
    s.call(kWindow, wrapper.cls, wrapper.cls + " New()", {kKeep}).move(kWidget, kWindow);
    s.code.op(kOpStore64Member, 0, kWidget, w.member(wrapper.field));
    s.loadText(kArg, wrapper.node).call(kWindow, wrapper.cls, "void init(const Cocos2d.Node,string)", {kWidget, 2, kArg});
  }
  load(w, s, kWidget, "list");
  s.loadInt(kArg, kFirstCentreRow).call(kWindow, kListView, "void jumpToItem(int)", {kWidget, kArg});
  s.loadBool(kArg, true).call(kWindow, kListView, "void setCenterMagneticEnabled(bool)", {kWidget, kArg});
  s.loadBool(kArg, false).call(kWindow, kListView, "void setScrollBarEnabled(bool)", {kWidget, kArg});
  load(w, s, kWidget, "scroll");
  s.call(kWindow, kScrollView, "void jumpToTop()", {kWidget});
  load(w, s, kWidget, "input");
  s.loadInt(kArg, kTextColour.r).loadInt(kArg2, kTextColour.g).loadInt(kArg3, kTextColour.b).loadInt(kArg4, 255);
  s.call(kWindow, kTextField, "void setTextColor(int,int,int,int)", {kWidget, kArg, kArg2, kArg3, kArg4});

  s.loadText(kArg, "").loadText(kArg2, kFont).loadFloat(kArg3, kTextSize);
  s.call(kWindow, kLabel, "Cocos2d.Label CreateWithTTF(string,string,float)", {kKeep, kArg, kArg2, kArg3});
  s.move(kWidget, kWindow);
  s.code.op(kOpStore64Member, 0, kWidget, w.member("echo"));
  s.loadFloat(kArg, kEcho.x).loadFloat(kArg2, kEcho.y);
  s.call(kWindow, "Cocos2d.Node", "void setPosition(float,float)", {kWidget, kArg, kArg2});
  s.call(kWindow, "Cocos2d.Node", "void addChild(Cocos2d.INode)", {2, kWidget});
}

// A completed press of the walk button sets "walk" for good; a finished input goes to the label.
void stageWidgetsUpdate(SceneWriter& w, Script& s) {
  load(w, s, kWidget, "walkButton");
  askBool(s, kButton, "bool isTouchEnd()const");
  load(w, s, kArg, "walk");
  s.code.op(kOpOr, kArg, kArg, kFlag);
  s.code.op(kOpStore32Member, 0, kArg, w.member("walk"));
  s.call(kWindow, kButton, "void update()", {kWidget});

  load(w, s, kWidget, "scroll");
  s.call(kWindow, kScrollView, "void update()", {kWidget});

  const auto typed = s.code.label();
  load(w, s, kWidget, "input");
  askBool(s, kTextField, "bool isImputted()const");
  s.code.jump(kOpJumpIfNot, kFlag, typed);
  s.call(kWindow, kTextField, "string text()const", {kKeep, kWidget}).move(kArg, kWindow);
  load(w, s, kArg2, "echo");
  s.call(kWindow, kLabel, "void setText(string)", {kArg2, kArg});
  s.call(kWindow, kTextField, "void reset()", {kWidget});
  s.code.bind(typed);
}

// The wrappers go; their widgets and the label go with the layout.
void stageWidgetsEnd(SceneWriter& w, Script& s) {
  for (const Wrapper& wrapper : kWrappers) {
    load(w, s, kWidget, wrapper.field);
    s.call(kWindow, wrapper.cls, "void Delete(" + wrapper.cls + ")", {kWidget});
  }
}

}  // namespace sample

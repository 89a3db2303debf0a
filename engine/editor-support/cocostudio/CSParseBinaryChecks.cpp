// The editor reads and writes fields by vtable slot (offset 4 + 2 * slot). These pin the generated schema
// to the slots editor-written layouts use, above all the late additions that other schema copies put in
// the middle of their tables (isLocalized, the scroll bar fields) and the tables the loader reads first.
#include "editor-support/cocostudio/CSParseBinary_generated.h"

namespace cocostudio::csb {
namespace {

// Vtable entry 0 sits at offset 4 and each later entry 2 bytes on, so offset 10 gives slot 3.
constexpr int slot(int vtableOffset) { return (vtableOffset - 4) / 2; }

// Fixed-size structs are stored inline; a change of size would shift every field laid out after
// them.
static_assert(sizeof(RotationSkew) == 8 && sizeof(Position) == 8 && sizeof(Scale) == 8);
static_assert(sizeof(AnchorPoint) == 8 && sizeof(ColorVector) == 8 && sizeof(FlatSize) == 8);
// Alignment 1 keeps Color packed at 4 bytes wherever it is embedded.
static_assert(sizeof(Color) == 4 && alignof(Color) == 1);
static_assert(sizeof(CapInsets) == 16 && sizeof(BlendFunc) == 8);

// The root table slots the loader reads first: the node tree, the action and the animation list.
static_assert(slot(CSParseBinary::VT_NODETREE) == 3 && slot(CSParseBinary::VT_ACTION) == 4);
static_assert(slot(CSParseBinary::VT_ANIMATIONLIST) == 5);
// The node's options must sit in slot 2 and its custom class name in slot 3.
static_assert(slot(NodeTree::VT_OPTIONS) == 2 && slot(NodeTree::VT_CUSTOMCLASSNAME) == 3);

// Common widget properties such as the action tag, visibility, tag, position, colour, size, custom
// property and layout component.
static_assert(slot(WidgetOptions::VT_ACTIONTAG) == 1 && slot(WidgetOptions::VT_VISIBLE) == 4);
static_assert(slot(WidgetOptions::VT_TAG) == 6 && slot(WidgetOptions::VT_POSITION) == 7);
static_assert(slot(WidgetOptions::VT_COLOR) == 10 && slot(WidgetOptions::VT_SIZE) == 11);
static_assert(slot(WidgetOptions::VT_CUSTOMPROPERTY) == 17);
static_assert(slot(WidgetOptions::VT_LAYOUTCOMPONENT) == 20);
static_assert(slot(LayoutComponentTable::VT_BOTTOMMARGIN) == 15);

// The button fields up to isLocalized in slot 21, read as the editor wrote them.
static_assert(slot(ButtonOptions::VT_DISPLAYSTATE) == 12 && slot(ButtonOptions::VT_SHADOWBLURRADIUS) == 20);
static_assert(slot(ButtonOptions::VT_ISLOCALIZED) == 21);
// Text, text field and bitmap font slots, with each one's isLocalized pinned to where editor
// layouts put it.
static_assert(slot(TextOptions::VT_TEXT) == 4 && slot(TextOptions::VT_ISCUSTOMSIZE) == 10);
static_assert(slot(TextOptions::VT_ISLOCALIZED) == 19);
static_assert(slot(TextFieldOptions::VT_ISCUSTOMSIZE) == 12 && slot(TextFieldOptions::VT_ISLOCALIZED) == 13);
static_assert(slot(TextBMFontOptions::VT_ISLOCALIZED) == 3);
// Container tables whose scale-nine and scroll bar fields must stay where the editor writes them.
static_assert(slot(PanelOptions::VT_BGCOLOROPACITY) == 7 && slot(PanelOptions::VT_BACKGROUNDSCALE9ENABLED) == 11);
static_assert(slot(ScrollViewOptions::VT_BOUNCEENABLED) == 14 && slot(ScrollViewOptions::VT_SCROLLBARAUTOHIDETIME) == 17);
static_assert(slot(ListViewOptions::VT_ITEMMARGIN) == 15 && slot(ListViewOptions::VT_VERTICALTYPE) == 18);
static_assert(slot(PageViewOptions::VT_BACKGROUNDSCALE9ENABLED) == 11);
static_assert(slot(ImageViewOptions::VT_SCALE9ENABLED) == 4);
// ProjectNode's innerActionSpeed, read when a nested timeline is started, and Sprite's blend
// function.
static_assert(slot(ProjectNodeOptions::VT_INNERACTIONSPEED) == 2 && slot(SpriteOptions::VT_BLENDFUNC) == 2);

// The timeline path from node action to timelines, frames and easing data.
static_assert(slot(NodeAction::VT_TIMELINES) == 2 && slot(TimeLine::VT_FRAMES) == 2);
static_assert(slot(Frame::VT_INNERACTIONFRAME) == 7 && slot(Frame::VT_BLENDFRAME) == 8);
static_assert(slot(PointFrame::VT_EASINGDATA) == 3 && slot(BoolFrame::VT_VALUE) == 2);
static_assert(slot(InnerActionFrame::VT_SINGLEFRAMEINDEX) == 4 && slot(InnerActionFrame::VT_EASINGDATA) == 5);
static_assert(slot(EasingData::VT_POINTS) == 1 && slot(AnimationInfo::VT_ENDINDEX) == 2);

}  // namespace
}  // namespace cocostudio::csb

/*
 * Serialises a Layout into a Cocos Studio CSParseBinary flatbuffer. One Writer owns a single
 * FlatBufferBuilder. write() creates the strings, the node tree, the action timelines and the
 * animation list before creating the root table, then copies the finished bytes out. Because a
 * flatbuffer table may refer only to objects built before it, and nothing else may be created
 * while a table builder is open, every helper creates its strings, resources and sub-tables first
 * and opens a builder only afterwards. Each node's class-specific options are chosen by visiting
 * Node::options and stored through the Options.data offset.
 */
#include "support/csb/LayoutWriter.h"

#include "editor-support/cocostudio/CSParseBinary_generated.h"

#include <fstream>

namespace csbsupport {
namespace {

namespace fb = cocostudio::csb;
using flatbuffers::FlatBufferBuilder;
using flatbuffers::Offset;

// Merges several lambdas into one visitor so that std::visit can pick the lambda matching the
// active alternative.
template <class... Ts> struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Deduction guide, so Overloaded{...} can be written without naming the lambda types.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The generated Color constructor takes alpha first, then r, g, b.
fb::Color color(Rgba c) { return fb::Color(c.a, c.r, c.g, c.b); }
fb::CapInsets capInsets(const Insets& i) { return fb::CapInsets(i.x, i.y, i.width, i.height); }
fb::FlatSize flatSize(Vec v) { return fb::FlatSize(v.x, v.y); }
fb::BlendFunc blendFunc(Blend b) { return fb::BlendFunc(b.src, b.dst); }

class Writer {
public:
  // A Writer is used once: writeLayout makes a fresh one for each call, so the builder starts
  // empty.
  std::vector<std::uint8_t> write(const Layout& layout) {
    const auto version = _fbb.CreateString(layout.version);
    const auto textures = _fbb.CreateVectorOfStrings(layout.textures);
    const auto texturePngs = _fbb.CreateVectorOfStrings(layout.texturePngs);
    // A missing root or action becomes a null offset, which leaves that field out of the root
    // table.
    const auto tree = layout.root ? writeNode(*layout.root) : Offset<fb::NodeTree>();
    const auto action = layout.action ? writeAction(*layout.action) : Offset<fb::NodeAction>();
    std::vector<Offset<fb::AnimationInfo>> animations;
    for (const Animation& animation : layout.animations) {
      animations.push_back(fb::CreateAnimationInfo(_fbb, _fbb.CreateString(animation.name), animation.startIndex,
                                                   animation.endIndex));
    }
    const auto animationList = _fbb.CreateVector(animations);
    _fbb.Finish(fb::CreateCSParseBinary(_fbb, version, textures, texturePngs, tree, action, animationList));
    // The bytes are copied because the builder's buffer is released together with the Writer.
    return {_fbb.GetBufferPointer(), _fbb.GetBufferPointer() + _fbb.GetSize()};
  }

private:
  // Always creates a string, so an empty std::string is stored as an empty string and not left
  // out.
  Offset<flatbuffers::String> string(const std::string& s) { return _fbb.CreateString(s); }
  // An empty value returns offset 0, so the field is absent instead of holding "".
  Offset<flatbuffers::String> stringIfSet(const std::string& s) { return s.empty() ? 0 : string(s); }

  // A resource table is written even when its path is empty, which matches how the editor writes
  // an unused file slot.
  Offset<fb::ResourceData> resource(const Resource& r) {
    return fb::CreateResourceData(_fbb, string(r.path), string(r.plistFile), r.type);
  }

  // Both strings are created before CreateLayoutComponentTable starts its table.
  Offset<fb::LayoutComponentTable> layoutComponent(const LayoutComponent& l) {
    const auto horizontalEdge = string(l.horizontalEdge);
    const auto verticalEdge = string(l.verticalEdge);
    return fb::CreateLayoutComponentTable(
        _fbb, l.positionXPercentEnabled, l.positionYPercentEnabled, l.positionPercent.x, l.positionPercent.y,
        l.sizeXPercentEnable, l.sizeYPercentEnable, l.sizePercent.x, l.sizePercent.y, l.stretchHorizontalEnabled,
        l.stretchVerticalEnabled, horizontalEdge, verticalEdge, l.leftMargin, l.rightMargin, l.topMargin,
        l.bottomMargin);
  }

  // Every node gets these common properties, whatever its class. Strings and the layout component
  // come first; the structs are locals passed by address and copied inline when the table is
  // created.
  Offset<fb::WidgetOptions> widgetOptions(const Node& n) {
    const auto name = string(n.name);
    const auto frameEvent = string(n.frameEvent);
    const auto customProperty = string(n.customProperty);
    const auto callBackType = stringIfSet(n.callBackType);
    const auto callBackName = stringIfSet(n.callBackName);
    const auto layout = layoutComponent(n.layoutComponent);
    const fb::RotationSkew rotationSkew(n.rotationSkew.x, n.rotationSkew.y);
    const fb::Position position(n.position.x, n.position.y);
    const fb::Scale scale(n.scale.x, n.scale.y);
    const fb::AnchorPoint anchorPoint(n.anchorPoint.x, n.anchorPoint.y);
    const fb::Color tint = color(n.color);
    const fb::FlatSize size = flatSize(n.size);
    return fb::CreateWidgetOptions(_fbb, name, n.actionTag, &rotationSkew, n.zOrder, n.visible, n.alpha, n.tag,
                                   &position, &scale, &anchorPoint, &tint, &size, n.flipX, n.flipY, n.ignoreSize,
                                   n.touchEnabled, frameEvent, customProperty, callBackType, callBackName, layout);
  }

  // Called while a table builder is open, so it adds only scalars and inline structs and creates
  // no new objects. The colour locals must stay alive until the add calls have copied them.
  template <class Builder> void addTextStyle(Builder& b, const TextStyle& s) {
    const fb::Color outlineColor = color(s.outlineColor);
    const fb::Color shadowColor = color(s.shadowColor);
    b.add_outlineEnabled(s.outlineEnabled);
    b.add_outlineColor(&outlineColor);
    b.add_outlineSize(s.outlineSize);
    b.add_shadowEnabled(s.shadowEnabled);
    b.add_shadowColor(&shadowColor);
    b.add_shadowOffsetX(s.shadowOffset.x);
    b.add_shadowOffsetY(s.shadowOffset.y);
    b.add_shadowBlurRadius(s.shadowBlurRadius);
  }

  // The twelve fields panels, scroll, list and page views share.
  template <class Builder>
  static void addPanel(Builder& b, Offset<fb::WidgetOptions> widget, Offset<fb::ResourceData> image,
                       const PanelOptions& o) {
    // Locals whose addresses are taken by the add calls below.
    const fb::Color bg = color(o.bgColor), start = color(o.bgStartColor), end = color(o.bgEndColor);
    const fb::ColorVector vector(o.colorVector.x, o.colorVector.y);
    const fb::CapInsets insets = capInsets(o.capInsets);
    const fb::FlatSize scale9 = flatSize(o.scale9Size);
    b.add_widgetOptions(widget);
    b.add_backGroundImageData(image);
    b.add_clipEnabled(o.clipEnabled);
    b.add_bgColor(&bg);
    b.add_bgStartColor(&start);
    b.add_bgEndColor(&end);
    b.add_colorType(o.colorType);
    b.add_bgColorOpacity(o.bgColorOpacity);
    b.add_colorVector(&vector);
    b.add_capInsets(&insets);
    b.add_scale9Size(&scale9);
    b.add_backGroundScale9Enabled(o.backGroundScale9Enabled);
  }

  // Options.data is declared as WidgetOptions; every other table is stored through the same offset.
  template <class T> static Offset<fb::WidgetOptions> asData(Offset<T> table) {
    return Offset<fb::WidgetOptions>(table.o);
  }

  // `widget` is the node's already built WidgetOptions. Every branch nests it inside its own
  // options table, except the plain "Node" case, which returns it as is.
  Offset<fb::WidgetOptions> optionsData(const Node& n, Offset<fb::WidgetOptions> widget) {
    return std::visit(
        Overloaded{
            [&](std::monostate) {
              // With no options, the class name decides: exactly "Node" stores the widget options
              // directly, and any other class name wraps them in SingleNodeOptions.
              return n.className == "Node" ? widget : asData(fb::CreateSingleNodeOptions(_fbb, widget));
            },
            [&](const SpriteOptions& o) {
              const auto file = resource(o.file);
              // value_or supplies an object whose address can be taken; the pointer is passed only
              // when a blend was set, otherwise the field is omitted.
              const fb::BlendFunc blend = blendFunc(o.blendFunc.value_or(Blend{}));
              return asData(fb::CreateSpriteOptions(_fbb, widget, file, o.blendFunc ? &blend : nullptr));
            },
            [&](const ProjectNodeOptions& o) {
              return asData(fb::CreateProjectNodeOptions(_fbb, widget, string(o.fileName), o.innerActionSpeed));
            },
            [&](const PanelOptions& o) {
              // The background resource is created before the builder is opened, as the builder
              // rule requires.
              const auto image = resource(o.backGroundImage);
              fb::PanelOptionsBuilder b(_fbb);
              addPanel(b, widget, image, o);
              return asData(b.Finish());
            },
            [&](const ScrollViewOptions& o) {
              // Scroll, list and page views reuse addPanel for the shared fields and then add
              // their own.
              const auto image = resource(o.panel.backGroundImage);
              const fb::FlatSize innerSize = flatSize(o.innerSize);
              fb::ScrollViewOptionsBuilder b(_fbb);
              addPanel(b, widget, image, o.panel);
              b.add_innerSize(&innerSize);
              b.add_direction(o.direction);
              b.add_bounceEnabled(o.bounceEnabled);
              b.add_scrollbarEnabeld(o.scrollbarEnabled);
              b.add_scrollbarAutoHide(o.scrollbarAutoHide);
              b.add_scrollbarAutoHideTime(o.scrollbarAutoHideTime);
              return asData(b.Finish());
            },
            [&](const ListViewOptions& o) {
              // All four strings are made before the builder opens; creating them between the add
              // calls would nest objects inside an open table.
              const auto image = resource(o.panel.backGroundImage);
              const auto directionType = string(o.directionType);
              const auto horizontalType = string(o.horizontalType);
              const auto verticalType = string(o.verticalType);
              const fb::FlatSize innerSize = flatSize(o.innerSize);
              fb::ListViewOptionsBuilder b(_fbb);
              addPanel(b, widget, image, o.panel);
              b.add_innerSize(&innerSize);
              b.add_direction(o.direction);
              b.add_bounceEnabled(o.bounceEnabled);
              b.add_itemMargin(o.itemMargin);
              b.add_directionType(directionType);
              b.add_horizontalType(horizontalType);
              b.add_verticalType(verticalType);
              return asData(b.Finish());
            },
            [&](const PageViewOptions& o) {
              const auto image = resource(o.panel.backGroundImage);
              fb::PageViewOptionsBuilder b(_fbb);
              addPanel(b, widget, image, o.panel);
              return asData(b.Finish());
            },
            [&](const TextFieldOptions& o) {
              // Text fields add their widget options themselves instead of going through addPanel
              // or addTextStyle.
              const auto font = resource(o.fontResource);
              const auto fontName = string(o.fontName), text = string(o.text);
              const auto placeHolder = string(o.placeHolder), passwordStyle = string(o.passwordStyleText);
              fb::TextFieldOptionsBuilder b(_fbb);
              b.add_widgetOptions(widget);
              b.add_fontResource(font);
              b.add_fontName(fontName);
              b.add_fontSize(o.fontSize);
              b.add_text(text);
              b.add_placeHolder(placeHolder);
              b.add_passwordEnabled(o.passwordEnabled);
              b.add_passwordStyleText(passwordStyle);
              b.add_maxLengthEnabled(o.maxLengthEnabled);
              b.add_maxLength(o.maxLength);
              b.add_areaWidth(o.areaWidth);
              b.add_areaHeight(o.areaHeight);
              b.add_isCustomSize(o.isCustomSize);
              b.add_isLocalized(o.isLocalized);
              return asData(b.Finish());
            },
            [&](const ImageViewOptions& o) {
              const auto file = resource(o.file);
              const fb::CapInsets insets = capInsets(o.capInsets);
              const fb::FlatSize scale9 = flatSize(o.scale9Size);
              return asData(fb::CreateImageViewOptions(_fbb, widget, file, &insets, &scale9, o.scale9Enabled));
            },
            [&](const ButtonOptions& o) {
              // Four resource tables and two strings, all created before ButtonOptionsBuilder
              // starts.
              const auto normal = resource(o.normal), pressed = resource(o.pressed);
              const auto disabled = resource(o.disabled), font = resource(o.fontResource);
              const auto text = string(o.text), fontName = string(o.fontName);
              const fb::Color textColor = color(o.textColor);
              const fb::CapInsets insets = capInsets(o.capInsets);
              const fb::FlatSize scale9 = flatSize(o.scale9Size);
              fb::ButtonOptionsBuilder b(_fbb);
              b.add_widgetOptions(widget);
              b.add_normalData(normal);
              b.add_pressedData(pressed);
              b.add_disabledData(disabled);
              b.add_fontResource(font);
              b.add_text(text);
              b.add_fontName(fontName);
              b.add_fontSize(o.fontSize);
              b.add_textColor(&textColor);
              b.add_capInsets(&insets);
              b.add_scale9Size(&scale9);
              b.add_scale9Enabled(o.scale9Enabled);
              b.add_displaystate(o.displaystate);
              // The text style is added in the middle of the open builder; that works only because
              // addTextStyle creates nothing.
              addTextStyle(b, o.style);
              b.add_isLocalized(o.isLocalized);
              return asData(b.Finish());
            },
            [&](const TextOptions& o) {
              const auto font = resource(o.fontResource);
              const auto fontName = string(o.fontName), text = string(o.text);
              fb::TextOptionsBuilder b(_fbb);
              b.add_widgetOptions(widget);
              b.add_fontResource(font);
              b.add_fontName(fontName);
              b.add_fontSize(o.fontSize);
              b.add_text(text);
              b.add_areaWidth(o.areaWidth);
              b.add_areaHeight(o.areaHeight);
              b.add_hAlignment(o.hAlignment);
              b.add_vAlignment(o.vAlignment);
              b.add_touchScaleEnable(o.touchScaleEnable);
              b.add_isCustomSize(o.isCustomSize);
              addTextStyle(b, o.style);
              b.add_isLocalized(o.isLocalized);
              return asData(b.Finish());
            },
            [&](const TextBMFontOptions& o) {
              // Both the resource and the text are function arguments, so they are created before
              // the table starts.
              return asData(
                  fb::CreateTextBMFontOptions(_fbb, widget, resource(o.fnt), string(o.text), o.isLocalized));
            },
        },
        n.options);
  }

  // Builds depth-first: children are written before their parent because the child vector needs
  // their offsets before the parent's NodeTree exists.
  Offset<fb::NodeTree> writeNode(const Node& n) {
    std::vector<Offset<fb::NodeTree>> children;
    for (const Node& child : n.children) children.push_back(writeNode(child));
    const auto childVector = _fbb.CreateVector(children);
    const auto className = string(n.className);
    const auto customClassName = string(n.customClassName);
    // widgetOptions(n) runs before optionsData, since it is optionsData's argument, so the common
    // table is built before the class table that nests it.
    const auto options = fb::CreateOptions(_fbb, optionsData(n, widgetOptions(n)));
    return fb::CreateNodeTree(_fbb, className, childVector, options, customClassName);
  }

  Offset<fb::EasingData> easing(const std::optional<Easing>& e) {
    // Absent easing yields offset 0, so the frame carries no easing data.
    if (!e) return 0;
    std::vector<fb::Position> points;
    // Curve points are converted to Position structs for a vector of inline structs.
    for (Vec p : e->points) points.emplace_back(p.x, p.y);
    return fb::CreateEasingData(_fbb, e->type, _fbb.CreateVectorOfStructs(points));
  }

  Offset<fb::Frame> writeFrame(const Frame& f) {
    // Easing is built before the visit so that every kind of key frame can refer to it.
    const auto ease = easing(f.easing);
    return std::visit(
        Overloaded{
            [&](const PointKey& k) {
              const fb::Position value(k.value.x, k.value.y);
              const auto key = fb::CreatePointFrame(_fbb, f.index, f.tween, &value, ease);
              return fb::CreateFrame(_fbb, key);
            },
            [&](const ScaleKey& k) {
              const fb::Scale value(k.value.x, k.value.y);
              const auto key = fb::CreateScaleFrame(_fbb, f.index, f.tween, &value, ease);
              // CreateFrame has one slot per key kind, in a fixed order; the leading zeros skip
              // the earlier slots. For example, a ScaleKey goes to the second slot and an IntKey
              // to the sixth.
              return fb::CreateFrame(_fbb, 0, key);
            },
            [&](const ColorKey& k) {
              const fb::Color value = color(k.value);
              const auto key = fb::CreateColorFrame(_fbb, f.index, f.tween, &value, ease);
              return fb::CreateFrame(_fbb, 0, 0, key);
            },
            [&](const TextureKey& k) {
              // The resource is a call argument, so it is built before CreateTextureFrame opens
              // its table.
              const auto key = fb::CreateTextureFrame(_fbb, f.index, f.tween, resource(k.value), ease);
              return fb::CreateFrame(_fbb, 0, 0, 0, key);
            },
            [&](const EventKey& k) {
              const auto key = fb::CreateEventFrame(_fbb, f.index, f.tween, string(k.value), ease);
              return fb::CreateFrame(_fbb, 0, 0, 0, 0, key);
            },
            [&](const IntKey& k) {
              const auto key = fb::CreateIntFrame(_fbb, f.index, f.tween, k.value, ease);
              return fb::CreateFrame(_fbb, 0, 0, 0, 0, 0, key);
            },
            [&](const BoolKey& k) {
              const auto key = fb::CreateBoolFrame(_fbb, f.index, f.tween, k.value, ease);
              return fb::CreateFrame(_fbb, 0, 0, 0, 0, 0, 0, key);
            },
            [&](const InnerActionKey& k) {
              const auto key = fb::CreateInnerActionFrame(_fbb, f.index, f.tween, k.type, string(k.animationName),
                                                          k.singleFrameIndex, ease);
              return fb::CreateFrame(_fbb, 0, 0, 0, 0, 0, 0, 0, key);
            },
            [&](const BlendKey& k) {
              const fb::BlendFunc value = blendFunc(k.value);
              const auto key = fb::CreateBlendFrame(_fbb, f.index, f.tween, &value, ease);
              // BlendKey takes the ninth slot: eight zeros come before it.
              return fb::CreateFrame(_fbb, 0, 0, 0, 0, 0, 0, 0, 0, key);
            },
        },
        f.key);
  }

  // Each timeline's frames are written first, then its property string, and then the TimeLine
  // table that refers to both.
  Offset<fb::NodeAction> writeAction(const Action& a) {
    std::vector<Offset<fb::TimeLine>> timelines;
    for (const Timeline& timeline : a.timelines) {
      std::vector<Offset<fb::Frame>> frames;
      for (const Frame& frame : timeline.frames) frames.push_back(writeFrame(frame));
      const auto property = string(timeline.property);
      timelines.push_back(fb::CreateTimeLine(_fbb, property, timeline.actionTag, _fbb.CreateVector(frames)));
    }
    const auto timeLines = _fbb.CreateVector(timelines);
    // The animation-name string is an argument, so it exists before CreateNodeAction begins its
    // table.
    return fb::CreateNodeAction(_fbb, a.duration, a.speed, timeLines, string(a.currentAnimationName));
  }

  FlatBufferBuilder _fbb;
};

}  // namespace

std::vector<std::uint8_t> writeLayout(const Layout& layout) { return Writer().write(layout); }

// Truncates any existing file. The result comes from the stream state after flushing, so a failed
// open or a failed write returns false.
bool saveLayout(const Layout& layout, const std::string& path) {
  const std::vector<std::uint8_t> bytes = writeLayout(layout);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace csbsupport

#pragma once

// A Cocos Studio layout described as plain values, for writing ".csb" files with LayoutWriter.
// Defaults are the format's own defaults, so a default-constructed value is written as the editor would
// write an untouched property.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace csbsupport {

struct Vec {
  float x = 0;
  float y = 0;
};

struct Rgba {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
};

struct Insets {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/** Raw GL blend factors; the default is the editor's (ONE, ONE_MINUS_SRC_ALPHA). */
struct Blend {
  int src = 1;
  int dst = 771;
};

/** A file (type 0) or a sprite-frame name from `plistFile` (type 1). */
struct Resource {
  Resource() = default;
  Resource(std::string path, std::string plistFile = {}, int type = 0)
      : path(std::move(path)), plistFile(std::move(plistFile)), type(type) {}

  std::string path;
  std::string plistFile;
  int type = 0;
};

struct LayoutComponent {
  bool positionXPercentEnabled = false;
  bool positionYPercentEnabled = false;
  Vec positionPercent;
  bool sizeXPercentEnable = false;
  bool sizeYPercentEnable = false;
  Vec sizePercent;
  bool stretchHorizontalEnabled = false;
  bool stretchVerticalEnabled = false;
  std::string horizontalEdge;
  std::string verticalEdge;
  float leftMargin = 0;
  float rightMargin = 0;
  float topMargin = 0;
  float bottomMargin = 0;
};

// Per-class options. A node without one of these is written as the class "Node" stores it (its common
// properties alone) or, for any other class name, as a table holding only the common properties.

struct SpriteOptions {
  Resource file;
  std::optional<Blend> blendFunc;
};

struct ProjectNodeOptions {
  std::string fileName;
  float innerActionSpeed = 1;
};

struct PanelOptions {
  Resource backGroundImage;
  bool clipEnabled = false;
  Rgba bgColor;
  Rgba bgStartColor;
  Rgba bgEndColor;
  int colorType = 0;  // 0 none, 1 solid, 2 gradient
  std::uint8_t bgColorOpacity = 255;
  Vec colorVector;
  Insets capInsets;
  Vec scale9Size;
  bool backGroundScale9Enabled = false;
};

struct ImageViewOptions {
  Resource file;
  Insets capInsets;
  Vec scale9Size;
  bool scale9Enabled = false;
};

struct TextStyle {
  bool outlineEnabled = false;
  Rgba outlineColor;
  int outlineSize = 1;
  bool shadowEnabled = false;
  Rgba shadowColor;
  Vec shadowOffset{2, -2};
  int shadowBlurRadius = 0;
};

struct ButtonOptions {
  Resource normal;
  Resource pressed;
  Resource disabled;
  Resource fontResource;
  std::string text;
  std::string fontName;
  int fontSize = 0;
  Rgba textColor;
  Insets capInsets;
  Vec scale9Size;
  bool scale9Enabled = false;
  bool displaystate = true;
  TextStyle style;
  bool isLocalized = false;
};

struct TextOptions {
  Resource fontResource;
  std::string fontName;
  int fontSize = 0;
  std::string text;
  int areaWidth = 0;
  int areaHeight = 0;
  int hAlignment = 0;
  int vAlignment = 0;
  bool touchScaleEnable = false;
  bool isCustomSize = false;
  TextStyle style;
  bool isLocalized = false;
};

struct TextFieldOptions {
  Resource fontResource;
  std::string fontName;
  int fontSize = 0;
  std::string text;
  std::string placeHolder;
  bool passwordEnabled = false;
  std::string passwordStyleText;
  bool maxLengthEnabled = false;
  int maxLength = 0;
  int areaWidth = 0;
  int areaHeight = 0;
  bool isCustomSize = false;
  bool isLocalized = false;
};

/** Scroll, list and page views start with the panel's fields. */
struct ScrollViewOptions {
  PanelOptions panel;
  Vec innerSize;
  int direction = 0;  // 0 none, 1 vertical, 2 horizontal, 3 both
  bool bounceEnabled = false;
  bool scrollbarEnabled = true;
  bool scrollbarAutoHide = true;
  float scrollbarAutoHideTime = 0.2f;
};

struct ListViewOptions {
  PanelOptions panel;
  Vec innerSize;
  int direction = 0;
  bool bounceEnabled = false;
  int itemMargin = 0;
  std::string directionType;   // "" horizontal, "Vertical"
  std::string horizontalType;  // "", "Align_Right", "Align_HorizontalCenter"
  std::string verticalType;    // "", "Align_Bottom", "Align_VerticalCenter"
};

struct PageViewOptions {
  PanelOptions panel;
};

struct TextBMFontOptions {
  Resource fnt;
  std::string text;
  bool isLocalized = false;
};

struct Node {
  std::string className = "Node";
  std::string customClassName;
  std::string name;
  int actionTag = 0;
  int tag = 0;
  int zOrder = 0;
  Vec position;
  Vec scale{1, 1};
  Vec rotationSkew;
  Vec anchorPoint;
  Vec size;
  Rgba color;
  std::uint8_t alpha = 255;
  bool visible = true;
  bool flipX = false;
  bool flipY = false;
  bool ignoreSize = false;
  bool touchEnabled = false;
  std::string frameEvent;
  std::string customProperty;
  std::string callBackType;  // written only when set, as the editor does for non-widgets
  std::string callBackName;
  LayoutComponent layoutComponent;
  std::variant<std::monostate, SpriteOptions, ProjectNodeOptions, PanelOptions, ImageViewOptions, ButtonOptions,
               TextOptions, TextBMFontOptions, TextFieldOptions, ScrollViewOptions, ListViewOptions, PageViewOptions>
      options;
  std::vector<Node> children;

  Node& at(float x, float y) { return position = {x, y}, *this; }
  Node& scaled(float sx, float sy) { return scale = {sx, sy}, *this; }
  /** Degrees clockwise; both skews alike is a plain rotation. */
  Node& rotated(float degrees) { return rotationSkew = {degrees, degrees}, *this; }
  Node& sized(float width, float height) { return size = {width, height}, *this; }
  Node& anchored(float x, float y) { return anchorPoint = {x, y}, *this; }
  Node& tagged(int value, int action = 0) { return tag = value, actionTag = action, *this; }
  Node& add(Node child) { return children.push_back(std::move(child)), *this; }
};

// Nodes as the editor writes each class (classname, options, anchor).
Node node(std::string name);
Node singleNode(std::string name);
Node sprite(std::string name, Resource file = {});
Node projectNode(std::string name, std::string fileName, float innerActionSpeed = 1);
Node panel(std::string name, PanelOptions options = {});
Node imageView(std::string name, ImageViewOptions options = {});
Node button(std::string name, ButtonOptions options = {});
Node text(std::string name, TextOptions options = {});
Node textBMFont(std::string name, TextBMFontOptions options = {});
Node textField(std::string name, TextFieldOptions options = {});
Node scrollView(std::string name, ScrollViewOptions options = {});
Node listView(std::string name, ListViewOptions options = {});
Node pageView(std::string name, PageViewOptions options = {});

// Timeline key payloads; each goes into the Frame slot of its kind.
struct PointKey { Vec value; };      // Position
struct ScaleKey { Vec value; };      // Scale, RotationSkew, AnchorPoint
struct ColorKey { Rgba value; };     // CColor
struct TextureKey { Resource value; };  // FileData
struct EventKey { std::string value; };  // FrameEvent
struct IntKey { int value = 0; };    // Alpha, ZOrder
struct BoolKey { bool value = true; };  // VisibleForFrame
struct InnerActionKey {              // ActionValue
  int type = 0;                      // 0 loop, 1 once, 2 single frame
  std::string animationName = "-- ALL --";
  int singleFrameIndex = 0;
};
struct BlendKey { Blend value; };    // BlendFunc

/** type -1 with four points is a custom curve. */
struct Easing {
  int type = 0;
  std::vector<Vec> points;
};

using Key = std::variant<PointKey, ScaleKey, ColorKey, TextureKey, EventKey, IntKey, BoolKey, InnerActionKey, BlendKey>;

struct Frame {
  Frame(int index, Key key, bool tween = true, std::optional<Easing> easing = {})
      : index(index), key(std::move(key)), tween(tween), easing(std::move(easing)) {}

  int index = 0;
  Key key;
  bool tween = true;
  std::optional<Easing> easing;
};

struct Timeline {
  std::string property;
  int actionTag = 0;
  std::vector<Frame> frames;
};

struct Action {
  int duration = 0;
  float speed = 1;
  std::vector<Timeline> timelines;
  std::string currentAnimationName;
};

struct Animation {
  std::string name;
  int startIndex = 0;
  int endIndex = 0;
};

struct Layout {
  std::string version = "2.1.0.0";
  std::vector<std::string> textures;  // sprite-sheet plists
  std::vector<std::string> texturePngs;
  std::optional<Node> root = node("Scene");
  std::optional<Action> action = Action{};
  std::vector<Animation> animations;
};

}  // namespace csbsupport

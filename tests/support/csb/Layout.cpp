/*
 * Builds Node values the way the editor writes each class: the class name, the node name, and, for
 * the class-specific kinds, the matching alternative stored in Node::options. Sprites and widgets
 * such as image views, buttons and text are anchored at their centre, while nodes, panels and the
 * scroll, list and page views keep the default anchor of 0, 0. Buttons and text fields also turn
 * touch on. The chainable setters on Node then adjust position, size and children.
 */
#include "support/csb/Layout.h"

namespace csbsupport {
namespace {

Node ofClass(std::string className, std::string name) {
  Node result;
  result.className = std::move(className);
  result.name = std::move(name);
  return result;
}

// Widgets and sprites come out of the editor centred on their position.
Node centred(std::string className, std::string name) {
  return ofClass(std::move(className), std::move(name)).anchored(0.5f, 0.5f);
}

}  // namespace

// Both leave `options` empty. The writer then stores "Node" with its widget options alone and
// wraps "SingleNode" in a SingleNodeOptions table.
Node node(std::string name) { return ofClass("Node", std::move(name)); }

Node singleNode(std::string name) { return ofClass("SingleNode", std::move(name)); }

Node sprite(std::string name, Resource file) {
  Node result = centred("Sprite", std::move(name));
  // The blend is set explicitly, so the writer stores a BlendFunc rather than leaving the field
  // out.
  result.options = SpriteOptions{std::move(file), Blend{}};
  return result;
}

Node projectNode(std::string name, std::string fileName, float innerActionSpeed) {
  Node result = ofClass("ProjectNode", std::move(name));
  result.options = ProjectNodeOptions{std::move(fileName), innerActionSpeed};
  return result;
}

// Not centred: panels keep the anchor at 0, 0.
Node panel(std::string name, PanelOptions options) {
  Node result = ofClass("Panel", std::move(name));
  result.options = std::move(options);
  return result;
}

Node imageView(std::string name, ImageViewOptions options) {
  Node result = centred("ImageView", std::move(name));
  result.options = std::move(options);
  return result;
}

Node button(std::string name, ButtonOptions options) {
  Node result = centred("Button", std::move(name));
  // Buttons and text fields are the only factories that enable touch.
  result.touchEnabled = true;
  result.options = std::move(options);
  return result;
}

Node text(std::string name, TextOptions options) {
  Node result = centred("Text", std::move(name));
  result.options = std::move(options);
  return result;
}

Node textBMFont(std::string name, TextBMFontOptions options) {
  Node result = centred("TextBMFont", std::move(name));
  result.options = std::move(options);
  return result;
}

Node textField(std::string name, TextFieldOptions options) {
  Node result = centred("TextField", std::move(name));
  result.touchEnabled = true;
  result.options = std::move(options);
  return result;
}

// Scroll, list and page views, like panels, are not centred.
Node scrollView(std::string name, ScrollViewOptions options) {
  Node result = ofClass("ScrollView", std::move(name));
  result.options = std::move(options);
  return result;
}

Node listView(std::string name, ListViewOptions options) {
  Node result = ofClass("ListView", std::move(name));
  result.options = std::move(options);
  return result;
}

Node pageView(std::string name, PageViewOptions options) {
  Node result = ofClass("PageView", std::move(name));
  result.options = std::move(options);
  return result;
}

}  // namespace csbsupport

/*
 * Applies a WidgetOptions table to a plain node. Cascading colour and opacity and the extension
 * component are set on every node, even when the options are null. After that, each transform
 * field is written only when it differs from its default, while the name, position, size, colour
 * and tag are always written.
 */
#include "editor-support/cocostudio/WidgetReader/NodeReader/NodeReader.h"

#include "2d/CCNode.h"
#include "editor-support/cocostudio/CCComExtensionData.h"
#include "editor-support/cocostudio/CSParseBinary_generated.h"

namespace cocostudio {

void NodeReader::setPropsWithFlatBuffers(cocos2d::Node* node, const csb::WidgetOptions* options) {
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  // Runs before the null check, so a node without options still gets a fresh ComExtensionData with
  // default values.
  setExtensionData(node, options);
  if (!options) return;

  // An absent name clears any name the node already had, because it is set to "".
  node->setName(options->name() ? options->name()->str() : std::string());
  const csb::Position* position = options->position();
  node->setPosition(position ? position->x() : 0.f, position ? position->y() : 0.f);
  if (const csb::Scale* scale = options->scale()) {
    // A scale of exactly 1 is skipped, so a node already scaled by something else, such as a
    // nested layout's root, keeps its scale.
    if (scale->scaleX() != 1.f) node->setScaleX(scale->scaleX());
    if (scale->scaleY() != 1.f) node->setScaleY(scale->scaleY());
  }
  if (const csb::RotationSkew* rotation = options->rotationSkew()) {
    if (rotation->rotationSkewX() != 0.f) node->setRotationSkewX(rotation->rotationSkewX());
    if (rotation->rotationSkewY() != 0.f) node->setRotationSkewY(rotation->rotationSkewY());
  }
  if (const csb::AnchorPoint* anchor = options->anchorPoint()) {
    // Only an anchor other than (0.5, 0.5) is written. For example, (0.5, 0.5) leaves a Sprite at
    // its own anchor, while (0, 1) overrides it.
    if (anchor->scaleX() != 0.5f || anchor->scaleY() != 0.5f) {
      node->setAnchorPoint(cocos2d::Vec2(anchor->scaleX(), anchor->scaleY()));
    }
  }
  if (options->zOrder() != 0) node->setLocalZOrder(options->zOrder());
  if (!options->visible()) node->setVisible(false);
  const csb::FlatSize* size = options->size();
  // Always written: an absent size sets the node's content size to zero.
  node->setContentSize(size ? cocos2d::Size(size->width(), size->height()) : cocos2d::Size::ZERO);
  if (options->alpha() != 255) node->setOpacity(options->alpha());
  const csb::Color* color = options->color();
  node->setColor(color ? cocos2d::Color3B(color->r(), color->g(), color->b()) : cocos2d::Color3B::WHITE);
  node->setTag(options->tag());
}

void NodeReader::setExtensionData(cocos2d::Node* node, const csb::WidgetOptions* options) {
  ComExtensionData* data = ComExtensionData::create();
  if (options) {
    data->setActionTag(options->actionTag());
    if (options->customProperty()) data->setCustomProperty(options->customProperty()->str());
  }
  node->removeComponent(ComExtensionData::COMPONENT_NAME);
  node->addComponent(data);
}

}  // namespace cocostudio

#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct WidgetOptions;
}

/** The common properties of non-widget nodes (Node, SingleNode, Sprite, ProjectNode). Transform values
    equal to their defaults leave the node's own values alone, so a nested layout's root keeps its scale
    under a plain ProjectNode and a node keeps its class's anchor point when the layout says (0.5, 0.5). */
class NodeReader {
public:
  /** Applies `options` to `node`; absent structs and strings count as the engine's defaults. */
  static void setPropsWithFlatBuffers(cocos2d::Node* node, const csb::WidgetOptions* options);

  /** Attaches a ComExtensionData with the action tag and user data of `options`, replacing the node's
      earlier one (a nested layout's root takes its holder's). */
  static void setExtensionData(cocos2d::Node* node, const csb::WidgetOptions* options);
};

}  // namespace cocostudio

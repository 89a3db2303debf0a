#pragma once

namespace cocos2d::ui {
class Widget;
}

namespace cocostudio {

namespace csb {
struct WidgetOptions;
}

/** The common properties of UI widgets. Unlike the plain-node rules, every value is applied as written:
    transforms, visibility, z order, colour, opacity, anchor point and flips; touch handling as the file
    says; the file's size as a custom size (content adaptation off); the action tag on the widget and,
    with the user data, in its ComExtensionData. */
class WidgetReader {
 public:
  static void setPropsWithFlatBuffers(cocos2d::ui::Widget* widget, const csb::WidgetOptions* options);
};

}  // namespace cocostudio

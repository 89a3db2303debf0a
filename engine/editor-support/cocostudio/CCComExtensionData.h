#pragma once

#include <string>

#include "2d/CCComponent.h"

namespace cocostudio {

/** What a layout file says about a node beyond its engine properties: the action tag that binds the
    node to its file's timelines, and the editor's "user data" string. The loader attaches one, under
    COMPONENT_NAME, to every node it builds. */
class ComExtensionData : public cocos2d::Component {
 public:
  static const std::string COMPONENT_NAME;  // "ComExtensionData"

  static ComExtensionData* create();
  bool init() override;

  int getActionTag() const { return _actionTag; }
  void setActionTag(int actionTag) { _actionTag = actionTag; }
  const std::string& getCustomProperty() const { return _customProperty; }
  void setCustomProperty(const std::string& customProperty) { _customProperty = customProperty; }

 private:
  int _actionTag = 0;
  std::string _customProperty;
};

}  // namespace cocostudio

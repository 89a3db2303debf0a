#include "StageWidgets.h"

namespace sample {

void stageWidgetsStart(SceneWriter&, Script&) {}

void stageWidgetsUpdate(SceneWriter&, Script&) {}

void stageWidgetsEnd(SceneWriter&, Script&) {}

void addStageWidgetNodes(csbsupport::Node&) {}

}  // namespace sample

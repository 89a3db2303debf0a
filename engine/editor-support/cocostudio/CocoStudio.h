#pragma once

// The Cocos Studio support in one include.

#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CCComExtensionData.h"

namespace cocostudio {

/** Destroys the Cocos Studio readers and what they keep (the layout loader with its base directory, the cached timelines). The
    next use builds them afresh. */
void destroyCocosStudio();

}  // namespace cocostudio

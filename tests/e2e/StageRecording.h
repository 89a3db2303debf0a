#pragma once

// The recorded way from the start to the stage is the sample tour's first part.
#include "Tour.h"

namespace e2e {

using sample::tour::kStageBoot;
using sample::tour::kToStage;

}  // namespace e2e

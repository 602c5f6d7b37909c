#pragma once
// An empty folder of a test's own under the system's temporary folder,
// removed with everything in it when the object goes.

#include "engine/storage/throwaway_folder.h"

namespace testing_support {

using TempFolder = engine::ThrowawayFolder;

}  // namespace testing_support

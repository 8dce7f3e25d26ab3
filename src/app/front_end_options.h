#pragma once
#include <filesystem>

#include "platform/desktop/desktop_front_end.h"

namespace app {

// Where the desktop front end finds the game's sounds, sprites and textures: sounds/ beside
// the build's scenes/ folder, sprites/ and textures/ inside the scenes folder in use (where
// the scene loader checks texture names too).
tl::FrontEndOptions frontEndOptions(const std::filesystem::path& scenesDir);

}  // namespace app

#pragma once
#include <filesystem>

#include "platform/desktop/desktop_front_end.h"

namespace app {

// Where the desktop front end finds the game's sounds and sprites: sounds/ beside the
// build's scenes/ folder, and sprites/ inside the scenes folder in use.
tl::FrontEndOptions frontEndOptions(const std::filesystem::path& scenesDir);

}  // namespace app

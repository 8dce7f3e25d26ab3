#include "app/front_end_options.h"

#ifndef TIMBERLINE_SCENES_DIR
#define TIMBERLINE_SCENES_DIR "scenes"
#endif

namespace app {

tl::FrontEndOptions frontEndOptions(const std::filesystem::path& scenesDir) {
    const std::filesystem::path built = TIMBERLINE_SCENES_DIR;
    tl::FrontEndOptions options;
    options.soundsDir = built.parent_path() / "sounds";
    options.spritesDir = (scenesDir.empty() ? built : scenesDir) / "sprites";
    return options;
}

}  // namespace app

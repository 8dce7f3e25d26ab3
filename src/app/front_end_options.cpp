/*
 * Fills in the front end's folders and controls: sounds follow the built-in scenes path, while
 * sprites and textures follow scenesDir when it is given.
 */
#include "app/front_end_options.h"

#include "app/game_controls.h"

#ifndef TIMBERLINE_SCENES_DIR
#define TIMBERLINE_SCENES_DIR "scenes"
#endif

namespace app {

tl::FrontEndOptions frontEndOptions(const std::filesystem::path& scenesDir) {
    const std::filesystem::path built = TIMBERLINE_SCENES_DIR;
    tl::FrontEndOptions options;
    // The default "scenes" has an empty parent, which leaves the relative path "sounds".
    options.soundsDir = built.parent_path() / "sounds";
    const std::filesystem::path scenes = scenesDir.empty() ? built : scenesDir;
    options.spritesDir = scenes / "sprites";
    options.texturesDir = scenes / "textures";
    options.controls = gameControls();
    return options;
}

}  // namespace app

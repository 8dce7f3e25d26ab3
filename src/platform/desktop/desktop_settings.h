#pragma once
// The player's desktop settings besides the controls: sound volumes and the window.
namespace tl {

struct DesktopSettings {
    float musicVolume = 1.f;    // 0..1
    float effectsVolume = 1.f;  // 0..1
    bool mute = false;
    bool fullscreen = false;
};

}  // namespace tl

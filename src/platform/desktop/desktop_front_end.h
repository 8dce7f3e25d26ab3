#pragma once
// The desktop front end of one engine: a window (or an offscreen picture) showing the 3D
// view and the UI, the keyboard, mouse and game pads feeding the input model, and sound.
//
// The caller runs the loop: pollEvents, engine.runFrame, afterFrame, render, present.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/control_bindings.h"
#include "platform/desktop/control_table.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/device_input.h"
#include "platform/desktop/help_line.h"
#include "platform/desktop/settings_overlay.h"
#include "platform/desktop/ui_focus.h"
#include "platform/desktop/ui_keys.h"
#include "platform/desktop/ui_pointer.h"

namespace tl {

class Engine;
class Window;
class SceneRenderer;
class UiRenderer;
class OffscreenTarget;
class SdlAudioBackend;
struct ScreenLayout;

struct FrontEndOptions {
    // Draw into a picture of width x height instead of a visible window (a hidden window
    // still provides the OpenGL context, so a display is needed; Xvfb serves).
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool sound = true;
    std::filesystem::path soundsDir;    // NAME.wav plays as clip NAME
    std::filesystem::path spritesDir;   // NAME.png draws sprite NAME
    std::filesystem::path texturesDir;  // NAME.png is the texture shapes name NAME
    // Draw what only level authors see: the editor markers (platform/scene/editor_marker.h).
    bool debugView = false;
    // The game's keys and pad controls, and their names in the help line.
    ControlBindings controls;
};

class DesktopFrontEnd {
public:
    // nullptr and `error` when there is no display or no OpenGL 3.3. A missing sound device
    // is not an error: the game runs silent, with a note in the log.
    static std::unique_ptr<DesktopFrontEnd> open(Engine& engine, const FrontEndOptions& options,
                                                 std::string& error);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Hands the pending window and device events to the engine's input; false once the
    // window has been closed.
    bool pollEvents();
    // After engine.runFrame: notes the controls in use and what lies under the pointer.
    void afterFrame();
    // Draws the current scene and its UI; `deltaTime` is the frame's unscaled time.
    void render(double deltaTime);
    // Shows the frame in the window (waits for the display's refresh when vsync is on).
    void present();
    bool vsync() const;

    // The offscreen picture (RGBA8, rows top to bottom) and writing it as PNG.
    void readPixels(std::vector<std::uint8_t>& rgba) const;
    bool writeScreenshot(const std::filesystem::path& file, std::string& error) const;

    // Draw the editor markers from the next frame on (FrontEndOptions::debugView).
    void setDebugView(bool on);

    // The help line of the frame: the keys of the controls the game is reading.
    const std::string& helpLine() const { return helpLine_.text(); }

    // The player's settings and controls. After changing them from outside the settings
    // screen (loading the saved ones), applySettings() puts them into effect.
    DesktopSettings& settings() { return settings_; }
    ControlTable& controls() { return controls_; }
    void applySettings();
    // Called after the player changed a setting on the settings screen (to save it).
    void onSettingsChanged(std::function<void()> changed) { settingsChanged_ = std::move(changed); }
    // The short message over the game, for a few seconds ("" when none): a page the player
    // asked for could not be opened.
    std::string_view notice() const;
    static constexpr double kNoticeSeconds = 4.0;

    // The settings screen; the game opens it through AppServices::openSettings.
    const SettingsOverlay& settingsScreen() const { return settingsScreen_; }
    void openSettings();

private:
    DesktopFrontEnd(Engine& engine, const ControlBindings& controls);
    ScreenLayout layout() const;
    // Tab, arrows and Enter (the pad's d-pad and A) on the game's buttons; true when the key
    // moved or pressed the focus and is not the game's. Arrows move it only where the game
    // reads no control or is paused, so they still drive in play.
    bool navigate(int key);
    std::span<const OverlayBox> overlay();
    Vec2 referencePoint(int windowX, int windowY) const;

    Engine& engine_;
    ControlTable controls_;  // before the devices and the help line, which read it
    DesktopSettings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<DeviceInput> devices_;
    bool padsStarted_ = false;
    UiPointer pointer_;
    UiFocus focus_;
    std::vector<OverlayBox> focusBoxes_;
    std::uint64_t openFailuresSeen_ = 0;
    double noticeUntil_ = -1.0;  // unscaled time
    UiKeys uiKeys_;
    AdOverlay ads_;
    bool adTookPress_ = false;  // the mouse went down on an ad: its release is the ad's too
    HelpLine helpLine_;
    SettingsOverlay settingsScreen_;
    std::function<void()> settingsChanged_;
    SdlAudioBackend* audio_ = nullptr;  // owned by the engine's audio system; null when silent
};

}  // namespace tl

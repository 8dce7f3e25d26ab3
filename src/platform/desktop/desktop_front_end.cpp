/*
 * Connects an engine to a desktop window or an offscreen target: SDL events become input and UI
 * presses, the world and its UI are drawn, and the player's settings are applied. A press is
 * offered to the ad first, then the settings screen, then menu focus, and only then the game.
 * afterFrame refreshes the focus, pointer and help line, which later calls of pollEvents and
 * render read. Whether offscreen_ is set decides the drawing target, the layout, and whether
 * pixels can be read back or a window presented.
 */
#include "platform/desktop/desktop_front_end.h"

#include <SDL2/SDL.h>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/audio.h"
#include "platform/desktop/camera_view.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/offscreen_target.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/screen_layout.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widgets.h"

namespace tl {

// The device input, UI keys, help line and settings screen all work from the one table in
// controls_, so a rebinding there reaches them without a copy. The callback applies a change
// before telling the outside listener, which may be unset.
DesktopFrontEnd::DesktopFrontEnd(Engine& engine, const ControlBindings& controls)
    : engine_(engine),
      controls_(controls),
      devices_(std::make_unique<DeviceInput>(controls_.bindings())),
      uiKeys_(controls_.bindings()),
      ads_(engine),
      helpLine_(controls_.bindings()),
      settingsScreen_(settings_, controls_, [this] {
          applySettings();
          if (settingsChanged_) settingsChanged_();
      }) {}

DesktopFrontEnd::~DesktopFrontEnd() {
    // GL objects go while their context still exists; pads close before their subsystem.
    ui_.reset();
    scene_.reset();
    offscreen_.reset();
    window_.reset();
    devices_.reset();
    // Quit only after a successful start, because SDL counts subsystem starts and stops and an
    // unmatched stop could close one that another user started.
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns nullptr with `error` set when the window, the offscreen target or a renderer fails. The
// half-built front end is then destroyed on return, so the destructor has to cope with members
// that were never made. The window comes first because the GL objects need its context.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::open(Engine& engine,
                                                       const FrontEndOptions& options,
                                                       std::string& error) {
    std::unique_ptr<DesktopFrontEnd> fe(new DesktopFrontEnd(engine, options.controls));
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.hidden = options.offscreen;
    wo.vsync = options.vsync && !options.offscreen;
    fe->window_ = Window::open(wo, error);
    if (!fe->window_) return nullptr;
    if (options.offscreen) {
        fe->offscreen_ = std::make_unique<OffscreenTarget>();
        if (!fe->offscreen_->create(options.width, options.height, 4, error)) return nullptr;
    }
    fe->scene_ = std::make_unique<SceneRenderer>();
    if (!fe->scene_->init(options.texturesDir, engine.log(), error)) return nullptr;
    fe->scene_->setDebugView(options.debugView);
    fe->ui_ = std::make_unique<UiRenderer>(engine.log());
    if (!fe->ui_->init(options.spritesDir, error)) return nullptr;

    // Pads already plugged in arrive as device-added events.
    if (!options.offscreen) fe->padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Sound is optional: a failure is logged as a warning and the front end still opens.
    if (options.sound) {
        std::string why;
        if (auto audio =
                SdlAudioBackend::open(options.soundsDir, engine.audio(), engine.log(), why)) {
            // The audio system takes ownership of the backend. audio_ is a plain pointer kept for
            // volume changes, good only while the audio system holds that backend, and null when
            // sound is off or failed.
            fe->audio_ = audio.get();
            engine.audio().setBackend(std::move(audio));
        } else
            engine.log().warn("sound: " + why + "; playing silent");
    }
    if (!options.offscreen) fe->ads_.keepAdsUntilClosed();
    fe->devices_->declareAxes(engine.input());
    return fe;
}

void DesktopFrontEnd::applySettings() {
    // The bindings changed in place: keys held under the old ones are let go.
    devices_->releaseAll(engine_.input());
    helpLine_ = HelpLine(controls_.bindings());
    if (audio_) {
        // Mute sends zeros but leaves the stored volumes alone: with musicVolume 0.7 the mixer
        // gets 0 while muted and 0.7 again afterwards.
        const bool mute = settings_.mute;
        audio_->setVolumes(mute ? 0.f : settings_.musicVolume,
                           mute ? 0.f : settings_.effectsVolume);
    }
    // Requested on every settings change, not just when this setting changed. A refusal is logged
    // and the other settings stay applied.
    if (!offscreen_ && !window_->setFullscreen(settings_.fullscreen))
        engine_.log().warn(std::string("window: cannot change to ") +
                           (settings_.fullscreen ? "full screen" : "a window") + ": " +
                           SDL_GetError());
}

// Held keys and the pointer are let go before the screen opens, since from then on it takes the
// presses and the game should not be left with a control held. Vec2(-1) is a point off the
// reference screen, so the pointer's release is not over anything visible.
void DesktopFrontEnd::openSettings() {
    devices_->releaseAll(engine_.input());
    pointer_.release(engine_.world(), engine_.ui(), engine_.input(), Vec2(-1.f));
    settingsScreen_.open();
}

void DesktopFrontEnd::setDebugView(bool on) {
    scene_->setDebugView(on);
}

bool DesktopFrontEnd::vsync() const {
    return window_->vsync();
}

// Measured anew on each call, so a resized window is picked up without a resize event being
// handled here.
ScreenLayout DesktopFrontEnd::layout() const {
    if (offscreen_) return ScreenLayout::fit(offscreen_->width(), offscreen_->height());
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    return ScreenLayout::fit(w, h);
}

// For a window 1280 units wide with a 2560-pixel framebuffer, windowX 640 becomes 640 * 2560 /
// 1280 = 1280 pixels, which the layout then maps to the reference screen. The max with 1 prevents
// a division by zero for a window without size.
Vec2 DesktopFrontEnd::referencePoint(int windowX, int windowY) const {
    // Mouse positions are in window units, drawing in framebuffer pixels.
    int ww = 1, wh = 1;
    window_->windowSize(ww, wh);
    ScreenLayout l = layout();
    Vec2 pixels{static_cast<float>(windowX) * static_cast<float>(l.framebufferWidth) /
                    static_cast<float>(std::max(ww, 1)),
                static_cast<float>(windowY) * static_cast<float>(l.framebufferHeight) /
                    static_cast<float>(std::max(wh, 1))};
    return l.toReference(pixels);
}

// Returns false once a quit event was seen, but still drains the rest of the queue first.
bool DesktopFrontEnd::pollEvents() {
    Input& input = engine_.input();
    const World& world = engine_.world();
    UiEvents& events = engine_.ui();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // Releases made while another window has the focus may never arrive here, so
                // everything held is let go now.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    devices_->releaseAll(input);
                    pointer_.release(world, events, input, Vec2(-1.f));
                }
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                Vec2 at = referencePoint(e.button.x, e.button.y);
                focus_.clear();  // the mouse took over
                // Remembered until the button comes up: the press may close the ad, so by then
                // asking whether one is shown would give the wrong answer and the game would get a
                // release without its press.
                adTookPress_ = ads_.press(at);
                if (!adTookPress_ && settingsScreen_.isOpen()) {
                    settingsScreen_.press(at);
                    adTookPress_ = true;  // its release is the settings screen's too
                }
                if (!adTookPress_) pointer_.press(world, events, input, at);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (!adTookPress_)
                    pointer_.release(world, events, input, referencePoint(e.button.x, e.button.y));
                adTookPress_ = false;
                break;
            case SDL_KEYDOWN:
                // An ad on screen takes the keyboard: Escape closes it, other keys do nothing.
                if (ads_.shown()) {
                    // Repeats are ignored so that an Escape already held when the ad appeared does
                    // not close it.
                    if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) ads_.closeByKey();
                    break;
                }
                // The settings screen takes key presses (held keys repeat its moves); the
                // game still hears releases.
                if (settingsScreen_.isOpen()) {
                    // The key that started waiting, held, must not become the new binding.
                    if (e.key.repeat && settingsScreen_.waitingForKey()) break;
                    settingsScreen_.pressKey(engineKey(e.key.keysym.sym));
                    break;
                }
                // A press used for navigation never reaches the game's keys. Its release still
                // goes to the devices through the default case.
                if (navigate(engineKey(e.key.keysym.sym))) break;
                devices_->handle(e, input);
                break;
            case SDL_CONTROLLERBUTTONDOWN: {
                const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
                // An ad on screen: the pad's B and Back close it, as Esc does.
                if (ads_.shown()) {
                    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK)
                        ads_.closeByKey();
                    break;
                }
                if (settingsScreen_.isOpen()) {
                    settingsScreen_.pressPadButton(button);
                    break;
                }
                // These buttons try menu navigation first. When navigate declines, as for D-pad up
                // while driving, the event goes on to the devices as an ordinary pad button.
                int asKey = button == SDL_CONTROLLER_BUTTON_A            ? keys::kReturn
                            : button == SDL_CONTROLLER_BUTTON_DPAD_UP    ? keys::kUp
                            : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? keys::kDown
                            : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT  ? keys::kLeft
                            : button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? keys::kRight
                                                                         : -1;
                if (asKey >= 0 && navigate(asKey)) break;
                devices_->handle(e, input);
                break;
            }
            case SDL_MOUSEMOTION:
                if (settingsScreen_.isOpen()) break;
                pointer_.move(world, input, referencePoint(e.motion.x, e.motion.y));
                break;
            default:
                // Key and button releases, stick moves and pad connections land here even while an
                // ad or the settings screen is up, so a control let go meanwhile does not stay
                // held.
                devices_->handle(e, input);
                break;
        }
    }
    return open;
}

// Returns true when the key was used up and must not reach the game. Tab always moves the focus;
// Return counts only if the focus took the press.
bool DesktopFrontEnd::navigate(int key) {
    const World& world = engine_.world();
    // Arrows move the focus only when no controls are on the help line or game time is stopped.
    // With help text showing and time scale 1 they are left to the game.
    const bool menu = helpLine_.text().empty() || engine_.clock().timeScale() == 0.0;
    switch (key) {
        case 9:  // Tab
            focus_.step(world, 1);
            return true;
        case keys::kUp:
        case keys::kLeft:
            if (!menu) return false;
            focus_.step(world, -1);
            return true;
        case keys::kDown:
        case keys::kRight:
            if (!menu) return false;
            focus_.step(world, 1);
            return true;
        case keys::kReturn:
            return focus_.press(world, engine_.ui());
        default:
            return false;
    }
}

// The span points into the settings screen or focusBoxes_, which the next call refills, so use it
// before calling again. An open settings screen replaces both the focus frame and the notice.
std::span<const OverlayBox> DesktopFrontEnd::overlay() {
    if (settingsScreen_.isOpen()) return settingsScreen_.boxes();
    focusBoxes_.clear();
    if (std::optional<UiRect> r = focus_.rect()) {
        OverlayBox frame;
        // Widens the frame by 4 on each side: a control at (100, 200) sized 80x30 gets a frame at
        // (96, 196) sized 88x38.
        frame.rect = {r->x - 4.f, r->y - 4.f, r->width + 8.f, r->height + 8.f};
        frame.color = Vec4(1.f, 0.85f, 0.3f, 1.f);
        frame.outline = true;
        focusBoxes_.push_back(std::move(frame));
    }
    if (std::string_view text = notice(); !text.empty()) {
        OverlayBox box;
        // Centred on the 1280-wide reference screen: 240 + 800 + 240.
        box.rect = {240.f, 600.f, 800.f, 56.f};
        box.color = Vec4(0.55f, 0.15f, 0.1f, 0.95f);
        box.text = text;
        box.fontSize = 22.f;
        focusBoxes_.push_back(std::move(box));
    }
    return focusBoxes_;
}

namespace {
constexpr const char* kPageNotOpened =
    "The page could not be opened: no web browser could be started.";
}

// Uses unscaled time so the notice also runs out while the game is paused.
std::string_view DesktopFrontEnd::notice() const {
    return engine_.clock().unscaledTime() < noticeUntil_ ? kPageNotOpened : "";
}

void DesktopFrontEnd::afterFrame() {
    if (engine_.app().takeSettingsRequest()) openSettings();
    // openFailures is a running total, so it is compared with the last one seen. Going from 1 to 3
    // in a frame shows one notice, and a further failure while it is up restarts its time.
    if (std::uint64_t failures = engine_.app().openFailures(); failures > openFailuresSeen_) {
        openFailuresSeen_ = failures;
        noticeUntil_ = engine_.clock().unscaledTime() + kNoticeSeconds;
    }
    focus_.refresh(engine_.world());
    uiKeys_.apply(engine_.world(), engine_.input(), engine_.ui());
    pointer_.refresh(engine_.world());
    helpLine_.update(engine_.input(), engine_.clock().unscaledTime(), &engine_.world());
}

void DesktopFrontEnd::render(double deltaTime) {
    ScreenLayout l = layout();
    if (offscreen_)
        offscreen_->bind();
    else
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, l.framebufferWidth, l.framebufferHeight);
    // glClear respects the scissor box, so one left on from earlier drawing would leave part of
    // the old picture standing.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0.f, 0.f, 0.f, 1.f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The 3D scene is skipped when the UI hides it entirely; the black clear is then what lies
    // beneath the UI.
    if (!uiCoversScreen(engine_.world()))
        scene_->draw(engine_.world(), chooseCameraView(engine_.world()), l.glViewport());
    // The scene was given its own viewport, so the whole framebuffer is set again before the UI is
    // drawn.
    gl::Viewport(0, 0, l.framebufferWidth, l.framebufferHeight);
    ui_->draw(engine_.world(), l, pointer_,
              settingsScreen_.isOpen() ? std::string_view() : std::string_view(helpLine_.text()),
              overlay(), ads_.shown(), deltaTime);
}

void DesktopFrontEnd::present() {
    if (!offscreen_) window_->present();
}

// Leaves `rgba` untouched when drawing to a window.
void DesktopFrontEnd::readPixels(std::vector<std::uint8_t>& rgba) const {
    if (offscreen_) offscreen_->readPixels(rgba);
}

bool DesktopFrontEnd::writeScreenshot(const std::filesystem::path& file, std::string& error) const {
    if (!offscreen_) {
        error = "screenshots are taken offscreen";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    offscreen_->readPixels(rgba);
    return writePng(file.string(), offscreen_->width(), offscreen_->height(), rgba, error);
}

}  // namespace tl

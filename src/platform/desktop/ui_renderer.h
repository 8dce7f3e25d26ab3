#pragma once
// Draws the UI model over the 3D view with Dear ImGui's draw lists: images (plain, filled,
// sprites), raw images, buttons (highlighted, pressed and disabled looks), sliders, labels,
// with canvas-group opacity, placed by the reference screen's layout. ImGui's own windows
// are not used; presses go through UiPointer.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/desktop/screen_layout.h"
#include "platform/desktop/ui_textures.h"

struct ImFont;
struct ImDrawList;

namespace tl {

class Log;
class UiPointer;
class World;
struct ShownAd;
struct UiNode;
struct OverlayBox;

class UiRenderer {
public:
    explicit UiRenderer(Log& log);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs the current OpenGL context. Fonts come from the system's DejaVu fonts; without
    // them ImGui's small built-in font is used, with a warning.
    bool init(const std::filesystem::path& spritesDir, std::string& error);
    // Draws into the bound framebuffer, whose whole size the layout describes. `overlay` is
    // the front end's own screen (settings, notices) over the game's UI; `ad`, when set, is
    // the full-screen ad to draw over everything.
    void draw(const World& world, const ScreenLayout& layout, const UiPointer& pointer,
              std::string_view helpLine, std::span<const OverlayBox> overlay, const ShownAd* ad,
              double deltaTime);

private:
    void drawNode(ImDrawList& list, const UiNode& node, const UiPointer& pointer);
    void drawText(ImDrawList& list, std::string_view text, float size, Vec2 topLeft, Vec2 box,
                  unsigned color, bool centred = true);
    void drawOverlay(ImDrawList& list, std::span<const OverlayBox> boxes);
    void drawHelp(ImDrawList& list, std::string_view help);
    void drawAd(ImDrawList& list, const ShownAd& ad);
    ImFont* fontFor(float pixels) const;

    Log& log_;
    UiTextures textures_;
    ScreenLayout layout_;
    std::string adText_;
    bool initialised_ = false;
    static constexpr int kFontSizes = 4;
    ImFont* fonts_[kFontSizes] = {};
};

}  // namespace tl

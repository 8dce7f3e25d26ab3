/*
 * Draws one frame of the game's UI with ImGui as a plain 2D shape and glyph batcher, without ImGui
 * windows. init() has to succeed before draw(), which stores the frame's layout in layout_ for the
 * helpers and lets them append to the background draw list. The order of those calls is the
 * stacking order: UI nodes, help line, overlay boxes, then the ad on top. Reference pixels are
 * converted to framebuffer pixels as shapes are added.
 */
#include "platform/desktop/ui_renderer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <array>
#include <cfloat>
#include <cmath>

#include "platform/app/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/settings_overlay.h"
#include "platform/desktop/ui_pointer.h"
#include "platform/packages/ads/ad_types.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widgets.h"

namespace tl {

namespace {

// Has to stay in ascending order, because fontFor() takes the first size that is large enough.
constexpr float kFontPixels[] = {18.f, 28.f, 44.f, 68.f};
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr float kCornerRadius = 6.f;  // reference pixels

// Button colour tints, by state: normal, highlighted, pressed, disabled.
const Vec4 kHighlighted{0.96f, 0.96f, 0.96f, 1.f};
const Vec4 kPressed{0.78f, 0.78f, 0.78f, 1.f};
const Vec4 kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

// Scene files may hold any number; a colour channel that is not one draws as 0.
float channel(float v) {
    // The finite test comes first because std::clamp passes NaN through. Infinity draws as 0 too,
    // not as 1.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

ImU32 packColor(Vec4 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(channel(c.x), channel(c.y), channel(c.z), channel(c.w * alpha)));
}

bool finiteRect(const UiRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// Widens the GL name to pointer size first, since ImTextureID is cast to here as a pointer.
ImTextureID textureId(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

}  // namespace

UiRenderer::UiRenderer(Log& log) : log_(log), textures_(log) {}

UiRenderer::~UiRenderer() {
    // A failed init() has already destroyed its context and left initialised_ false, so nothing
    // may be torn down again here.
    if (!initialised_) return;
    // The backend keeps its state in the ImGui context, so it shuts down before the context goes.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

bool UiRenderer::init(const std::filesystem::path& spritesDir, std::string& error) {
    textures_.setSpritesDir(spritesDir);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file: ImGui's windows are not used
    io.LogFilename = nullptr;
    const char* fontFile = nullptr;
    for (const char* f : kFontFiles) {
        // With the error_code overload a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) {
            fontFile = f;
            break;
        }
    }
    if (!fontFile)
        log_.warn("ui: no DejaVu font found (fonts-dejavu-core); using a small built-in font");
    // Fonts are added before the first frame, when the backend uploads the atlas. The built-in
    // font has one size in all slots; text still comes out at the requested size, because
    // drawText() scales from the font's own FontSize.
    for (int i = 0; i < kFontSizes; ++i) {
        ImFontConfig config;
        config.OversampleH = 2;
        fonts_[i] = fontFile ? io.Fonts->AddFontFromFileTTF(fontFile, kFontPixels[i], &config)
                             : io.Fonts->AddFontDefault();
        if (!fonts_[i]) {
            error = std::string("cannot load the font ") + (fontFile ? fontFile : "(built in)");
            // The destructor skips cleanup while initialised_ is false, so each failure path
            // destroys the context itself.
            ImGui::DestroyContext();
            return false;
        }
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the UI renderer cannot start on this OpenGL context";
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

ImFont* UiRenderer::fontFor(float pixels) const {
    // The smallest baked size that is at least as large: shrinking keeps glyphs crisp.
    for (int i = 0; i < kFontSizes; ++i)
        if (kFontPixels[i] >= pixels) return fonts_[i];
    // Larger text enlarges the biggest font. At 30 pixels the 44 font is shrunk; at 100 the 68
    // font is stretched.
    return fonts_[kFontSizes - 1];
}

void UiRenderer::draw(const World& world, const ScreenLayout& layout, const UiPointer& pointer,
                      std::string_view helpLine, std::span<const OverlayBox> overlay,
                      const ShownAd* ad, double deltaTime) {
    layout_ = layout;
    ImGuiIO& io = ImGui::GetIO();
    // The display size is given in framebuffer pixels with a framebuffer scale of 1, so draw list
    // coordinates are framebuffer pixels, as layout_.toFramebuffer() returns them.
    io.DisplaySize = ImVec2(static_cast<float>(layout.framebufferWidth),
                            static_cast<float>(layout.framebufferHeight));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    // ImGui requires a positive time step, so a zero or negative one becomes a sixtieth of a
    // second.
    io.DeltaTime = deltaTime > 0.0 ? static_cast<float>(deltaTime) : 1.f / 60.f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    Vec2 a = layout.toFramebuffer({0.f, 0.f});
    Vec2 b = layout.toFramebuffer({ScreenLayout::kReferenceWidth, ScreenLayout::kReferenceHeight});
    // Keeps elements that reach past the reference screen out of the bars around it.
    list.PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y));
    visitUi(world, [&](const UiNode& node) { drawNode(list, node, pointer); });
    if (!helpLine.empty()) drawHelp(list, helpLine);
    drawOverlay(list, overlay);
    if (ad) drawAd(list, *ad);
    list.PopClipRect();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Has to follow the rendering: until then the draw list still refers to textures by id.
    textures_.collectUnused();
}

void UiRenderer::drawNode(ImDrawList& list, const UiNode& node, const UiPointer& pointer) {
    const GameObject& o = *node.object;
    // Written as a negation so that a NaN alpha is skipped as well.
    if (!(node.alpha > 0.f) || !finiteRect(node.rect)) return;
    Vec2 p0 = layout_.toFramebuffer({node.rect.x, node.rect.y});
    Vec2 size = Vec2(node.rect.width, node.rect.height) * layout_.scale;
    Vec2 p1 = p0 + size;
    // Buttons get soft corners; panels and pictures stay square, so full-screen ones cover.
    const Button* button = o.getComponent<Button>();
    float rounding = button ? kCornerRadius * layout_.scale : 0.f;

    // The tint multiplies picture colours. Disabled wins over pressed, and pressed over
    // highlighted, so a button that takes no presses shows no reaction to the pointer.
    Vec4 tint{1.f};
    if (button) {
        if (!button->acceptsPresses() || !node.interactable)
            tint = kDisabled;
        else if (pointer.pressed() == &o)
            tint = kPressed;
        else if (pointer.hovered() == &o)
            tint = kHighlighted;
    }

    bool background = false;
    if (const Image* image = o.getComponent<Image>(); image && image->enabled()) {
        // Set even when the fill is 0, so a button with an empty image does not get the plain
        // plate below.
        background = true;
        float fill = channel(image->fillAmount);
        ImU32 color = packColor(image->color * tint, node.alpha);
        // Filled images fill from the left.
        ImVec2 end(p0.x + size.x * fill, p1.y);
        // Width and u are cut by the same fraction, so the picture is cropped, not squeezed: at
        // fill 0.25 a 200 pixel image draws 50 pixels wide with u from 0 to 0.25.
        if (fill > 0.f) {
            if (GLuint sprite = textures_.sprite(image->sprite))
                list.AddImage(textureId(sprite), ImVec2(p0.x, p0.y), end, ImVec2(0.f, 0.f),
                              ImVec2(fill, 1.f), color);
            else
                list.AddRectFilled(ImVec2(p0.x, p0.y), end, color, rounding);
        }
    }
    if (const RawImage* raw = o.getComponent<RawImage>(); raw && raw->enabled()) {
        background = true;
        ImU32 color = packColor(raw->color * tint, node.alpha);
        // Without a texture the element still shows, as a flat rectangle in its colour.
        if (GLuint texture = textures_.rawImage(raw->texture))
            list.AddImage(textureId(texture), ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y),
                          ImVec2(0.f, 0.f), ImVec2(1.f, 1.f), color);
        else
            list.AddRectFilled(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y), color);
    }
    if (button && !background) {
        // A button without a picture of its own gets a plain one.
        list.AddRectFilled(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y),
                           packColor(Vec4(0.93f, 0.93f, 0.93f, 1.f) * tint, node.alpha), rounding);
        list.AddRect(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y),
                     packColor(Vec4(0.f, 0.f, 0.f, 0.35f), node.alpha), rounding, 0,
                     std::max(1.f, layout_.scale));
    }
    if (const Slider* slider = o.getComponent<Slider>(); slider && slider->enabled()) {
        float range = slider->maxValue - slider->minValue;
        // An empty or reversed range puts the knob at the left end and avoids dividing by zero.
        // With a range of -1 to 1, a value of 0.5 gives 1.5 / 2 = 0.75.
        float t = range > 0.f ? (slider->value() - slider->minValue) / range : 0.f;
        t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
        float midY = (p0.y + p1.y) * 0.5f;
        float half = std::max(size.y * 0.15f, 2.f);
        ImU32 track = packColor(Vec4(0.15f, 0.15f, 0.15f, 0.7f), node.alpha);
        ImU32 filled = packColor(Vec4(0.30f, 0.62f, 0.92f, 1.f), node.alpha);
        list.AddRectFilled(ImVec2(p0.x, midY - half), ImVec2(p1.x, midY + half), track, half);
        float x = p0.x + size.x * t;
        list.AddRectFilled(ImVec2(p0.x, midY - half), ImVec2(x, midY + half), filled, half);
        list.AddCircleFilled(ImVec2(x, midY), std::max(size.y * 0.42f, 4.f),
                             packColor(Vec4(0.97f, 0.97f, 0.97f, 1.f), node.alpha));
    }
    if (const TouchStick* stick = o.getComponent<TouchStick>(); stick && stick->enabled()) {
        // The knob sits where the stick is pushed (the axis' up is the screen's up).
        Vec2 centre = (p0 + p1) * 0.5f;
        float reach = std::min(size.x, size.y) * 0.5f;
        // Y is negated because screen Y runs down. In a 200 by 200 box at scale 1, reach is 100,
        // so a deflection of (0, 1) lifts the knob 60 pixels; with its radius of 38 it stays
        // within reach.
        Vec2 knob = centre + Vec2(stick->deflection().x, -stick->deflection().y) * reach * 0.6f;
        list.AddCircle(ImVec2(centre.x, centre.y), reach * 0.95f,
                       packColor(Vec4(1.f, 1.f, 1.f, 0.6f), node.alpha), 0,
                       std::max(2.f, 3.f * layout_.scale));
        list.AddCircleFilled(ImVec2(knob.x, knob.y), reach * 0.38f,
                             packColor(Vec4(0.95f, 0.95f, 0.95f, 0.85f) * tint, node.alpha));
    }
    // Comes last so the text lies over the element's own background. It takes the node's alpha but
    // not the button tint, so a disabled button's label keeps its colour.
    if (const Label* label = o.getComponent<Label>();
        label && label->enabled() && !label->text.empty())
        drawText(list, label->text, label->fontSize * layout_.scale, p0, size,
                 packColor(label->color, node.alpha));
}

// Splits the text into lines first and draws them afterwards, since centring vertically needs the
// line count. The lines point into `text`, which is not copied.
void UiRenderer::drawText(ImDrawList& list, std::string_view text, float size, Vec2 topLeft,
                          Vec2 box, unsigned color, bool centred) {
    // Past this a label is off the screen anyway.
    constexpr float kLargestText = 1024.f;
    if (!(size > 0.f) || !std::isfinite(size)) return;
    size = std::min(size, kLargestText);
    ImFont* font = fontFor(size);
    // Word wrapping takes this factor relative to the baked size, while measuring and drawing take
    // the size in pixels.
    const float scale = size / font->FontSize;
    // A box without width turns wrapping off; only newlines then break the text.
    const float wrap = box.x > 0.f ? box.x : FLT_MAX;
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    // Labels are short; text past this many lines is not drawn.
    std::array<Line, 24> lines;
    std::size_t count = 0;
    const char* s = text.data();
    const char* end = text.data() + text.size();
    while (s < end && count < lines.size()) {
        const char* paragraphEnd = s;
        while (paragraphEnd < end && *paragraphEnd != '\n') ++paragraphEnd;
        // The body runs at least once, so an empty paragraph between two newlines still takes up a
        // line.
        do {
            const char* lineEnd = font->CalcWordWrapPositionA(scale, s, paragraphEnd, wrap);
            if (lineEnd <= s) {  // a word wider than the box: break inside it
                // Advancing by at least one character keeps the loop from standing still. UTF-8
                // continuation bytes (10xxxxxx) stay with their lead byte, so a two-byte letter is
                // never cut in half.
                lineEnd = s + 1;
                while (lineEnd < paragraphEnd && (*lineEnd & 0xC0) == 0x80) ++lineEnd;
            }
            float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, s, lineEnd).x;
            lines[count++] = {s, lineEnd, width};
            // Spaces at the break are dropped; otherwise they would indent the next line or push
            // it off centre.
            s = lineEnd;
            while (s < paragraphEnd && *s == ' ') ++s;
        } while (s < paragraphEnd && count < lines.size());
        s = paragraphEnd + 1;  // past the newline
    }
    float lineHeight = size;
    // Two lines of 30 in a box 90 high start 15 below its top. Three lines of 40 start 15 above
    // it, so overflow is shared between top and bottom.
    float y = topLeft.y + (box.y - lineHeight * static_cast<float>(count)) * 0.5f;
    for (std::size_t i = 0; i < count; ++i) {
        float x = centred ? topLeft.x + (box.x - lines[i].width) * 0.5f : topLeft.x;
        // Whole pixel positions keep the glyphs from blurring.
        list.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), color, lines[i].begin,
                     lines[i].end);
        y += lineHeight;
    }
}

void UiRenderer::drawHelp(ImDrawList& list, std::string_view help) {
    constexpr float kLineHeight = 16.f;
    constexpr float kMargin = 10.f;
    // A line too long for the screen wraps, and the bar grows upwards to hold it.
    const float size = kLineHeight * layout_.scale;
    const float screenWidth = ScreenLayout::kReferenceWidth * layout_.scale;
    float lines = 1.f;
    // The line count below divides by size, so a zero or non-finite one keeps the single line.
    if (size > 0.f && std::isfinite(size)) {
        ImVec2 extent = fontFor(size)->CalcTextSizeA(size, FLT_MAX, screenWidth, help.data(),
                                                     help.data() + help.size());
        // The measured height is a multiple of the font size, so the quotient is the number of
        // wrapped lines. One line gives a bar 26 reference pixels high, and the limit of three
        // gives 58.
        lines = std::clamp(std::round(extent.y / size), 1.f, 3.f);
    }
    const float height = kLineHeight * lines + kMargin;
    Vec2 p0 = layout_.toFramebuffer({0.f, ScreenLayout::kReferenceHeight - height});
    Vec2 p1 =
        layout_.toFramebuffer({ScreenLayout::kReferenceWidth, ScreenLayout::kReferenceHeight});
    list.AddRectFilled(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y),
                       packColor(Vec4(0.f, 0.f, 0.f, 0.45f), 1.f));
    // The box is as wide as the wrap width measured above, so drawText() breaks the lines at the
    // same places.
    drawText(list, help, size, p0, p1 - p0, packColor(Vec4(1.f, 1.f, 1.f, 0.92f), 1.f));
}

void UiRenderer::drawOverlay(ImDrawList& list, std::span<const OverlayBox> boxes) {
    // Boxes are painted in list order, later ones over earlier ones. A fill with zero alpha is
    // skipped, which leaves a box of text alone.
    for (const OverlayBox& b : boxes) {
        Vec2 p0 = layout_.toFramebuffer({b.rect.x, b.rect.y});
        Vec2 p1 = layout_.toFramebuffer({b.rect.x + b.rect.width, b.rect.y + b.rect.height});
        if (b.outline)
            list.AddRect(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y), packColor(b.color, 1.f),
                         kCornerRadius * layout_.scale, 0, std::max(2.f, 3.f * layout_.scale));
        else if (b.color.w > 0.f)
            list.AddRectFilled(ImVec2(p0.x, p0.y), ImVec2(p1.x, p1.y), packColor(b.color, 1.f));
        if (!b.text.empty())
            drawText(list, b.text, b.fontSize * layout_.scale, p0, p1 - p0,
                     packColor(b.textColor, 1.f), !b.leftAligned);
    }
}

// The layout is fixed in reference pixels; both helpers convert it, including corner radii and
// font sizes, to the framebuffer.
void UiRenderer::drawAd(ImDrawList& list, const ShownAd& ad) {
    auto rect = [&](UiRect r, Vec4 color, float rounding = 0.f) {
        Vec2 a = layout_.toFramebuffer({r.x, r.y});
        Vec2 b = layout_.toFramebuffer({r.x + r.width, r.y + r.height});
        list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), packColor(color, 1.f),
                           rounding * layout_.scale);
    };
    auto text = [&](UiRect r, std::string_view t, float size, Vec4 color) {
        drawText(list, t, size * layout_.scale, layout_.toFramebuffer({r.x, r.y}),
                 Vec2(r.width, r.height) * layout_.scale, packColor(color, 1.f));
    };
    rect(kReferenceScreen, {0.05f, 0.05f, 0.07f, 0.92f});
    // Centred on the reference screen: (1280 - 800) / 2 = 240 and (720 - 460) / 2 = 130.
    rect({240.f, 130.f, 800.f, 460.f}, {0.93f, 0.9f, 0.82f, 1.f}, 10.f);
    rect({240.f, 130.f, 800.f, 90.f}, {0.85f, 0.55f, 0.15f, 1.f}, 10.f);
    text({240.f, 130.f, 800.f, 90.f}, "Advertisement", 44.f, {1.f, 1.f, 1.f, 1.f});
    // adText_ is a member so that its buffer is reused from frame to frame.
    adText_.assign(adKindName(ad.kind));
    if (!ad.adUnitId.empty()) adText_.append(" ad, unit ").append(ad.adUnitId);
    text({260.f, 250.f, 760.f, 140.f}, adText_, 28.f, {0.2f, 0.2f, 0.2f, 1.f});
    text({260.f, 420.f, 760.f, 120.f},
         ad.clicked ? "Visited. Close it to go back to the game."
                    : "Click anywhere to visit. Close it (or press Esc) to go back to the game.",
         22.f, {0.3f, 0.3f, 0.3f, 1.f});
    // The rectangle comes from AdOverlay, so moving the button there moves the drawing too.
    rect(AdOverlay::kCloseButton, {0.85f, 0.2f, 0.15f, 1.f}, 8.f);
    text(AdOverlay::kCloseButton, "X Close", 20.f, {1.f, 1.f, 1.f, 1.f});
}

}  // namespace tl

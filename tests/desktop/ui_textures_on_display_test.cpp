// Pictures in the UI: a raw image's pixels (as the cross-promotion feed delivers them) and a
// sprite file, drawn the right way up where their rects are. Needs a display, like the
// other pictures (see on_display_front_end.h).
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "desktop/on_display_front_end.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace {

namespace fs = std::filesystem;

// Two rows of pixels: the top one red, the bottom one blue.
std::vector<std::uint8_t> redOverBlue() {
    return {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
}

class OnDisplayTextures : public testing_support::OnDisplayFrontEndTest {
protected:
    // A sprites folder holding probe.png.
    void adjustFrontEnd(tl::FrontEndOptions& fo) override {
        std::string pattern = (fs::temp_directory_path() / "timberline-sprites-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        sprites = pattern;
        std::vector<std::uint8_t> pixels = redOverBlue();
        ASSERT_TRUE(
            stbi_write_png((sprites / "probe.png").string().c_str(), 2, 2, 4, pixels.data(), 8));
        fo.spritesDir = sprites;
    }
    void TearDown() override {
        OnDisplayFrontEndTest::TearDown();
        std::error_code ec;
        if (!sprites.empty()) fs::remove_all(sprites, ec);
    }
    tl::GameObject& element(const char* name, tl::UiRect rect) {
        tl::GameObject& o = engine->world().createObject(name);
        o.rect = rect;
        return o;
    }
    // The colour at a reference point of the drawn frame.
    std::array<int, 3> at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4];
        return {p[0], p[1], p[2]};
    }

    fs::path sprites;
};

TEST_F(OnDisplayTextures, RawImagesAndSpritesShowTheirPixelsTheRightWayUp) {
    auto texture = std::make_shared<tl::Texture>();
    texture->width = 2;
    texture->height = 2;
    texture->rgba = redOverBlue();
    element("Feed", {100, 100, 200, 200}).addComponent<tl::RawImage>()->texture = texture;
    element("Lock", {500, 100, 200, 200}).addComponent<tl::Image>()->sprite = "probe";

    engine->runFrame(1.0 / 60.0);
    frontEnd->afterFrame();
    frontEnd->render(1.0 / 60.0);
    std::vector<std::uint8_t> rgba;
    frontEnd->readPixels(rgba);
    ASSERT_EQ(rgba.size(), 1280u * 720u * 4u);
    for (int left : {100, 500}) {
        SCOPED_TRACE(left == 100 ? "raw image" : "sprite");
        auto top = at(rgba, left + 100, 120), bottom = at(rgba, left + 100, 280);
        EXPECT_GT(top[0], 200);
        EXPECT_LT(top[2], 60);
        EXPECT_GT(bottom[2], 200);
        EXPECT_LT(bottom[0], 60);
    }
}

}  // namespace

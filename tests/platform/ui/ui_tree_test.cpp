/*
 * Runs a table of one-change variations on a full-screen panel through `uiCoversScreen` and
 * compares each answer with the expected one. Every case builds its own panel and destroys it
 * afterwards, so cases share the engine's world but no panel.
 */
#include "platform/ui/ui_tree.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class UiTreeTest : public testing_support::EngineTest {};

// Menus hide the 3D view behind a full-screen panel; only a panel that surely covers it
// may stop the 3D view from being drawn.
TEST_F(UiTreeTest, OnlyAnOpaquePlainFullScreenImageCoversTheScreen) {
    // `change` is a plain function pointer, so the lambdas in the table cannot capture; they work
    // only on the panel and image passed in.
    struct Case {
        const char* name;
        void (*change)(tl::GameObject&, tl::Image&);
        bool covers;
    } cases[] = {
        {"opaque colour", [](tl::GameObject&, tl::Image&) {}, true},
        {"larger than the screen",
         [](tl::GameObject& o, tl::Image&) {
             // Reaches at least 10 units past every edge of the 1280 x 720 panel: an exact fit is
             // not required.
             o.rect = tl::UiRect{-10, -10, 1300, 740};
         },
         true},
        {"see-through colour", [](tl::GameObject&, tl::Image& i) { i.color.w = 0.9f; }, false},
        {"under a half canvas group",
         [](tl::GameObject& o, tl::Image&) { o.addComponent<tl::CanvasGroup>()->alpha = 0.5f; },
         false},
        {"a strip",
         [](tl::GameObject& o, tl::Image&) {
             // 20 units short of the 720 height, which is enough to uncover the view.
             o.rect = tl::UiRect{0, 0, 1280, 700};
         },
         false},
        {"a sprite", [](tl::GameObject&, tl::Image& i) { i.sprite = "background"; }, false},
        {"partly filled", [](tl::GameObject&, tl::Image& i) { i.fillAmount = 0.5f; }, false},
        {"hidden", [](tl::GameObject& o, tl::Image&) { o.setActive(false); }, false},
        {"image disabled", [](tl::GameObject&, tl::Image& i) { i.setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tl::GameObject& panel = object("Background");
        panel.rect = tl::UiRect{0, 0, 1280, 720};
        auto* image = panel.addComponent<tl::Image>();
        c.change(panel, *image);
        EXPECT_EQ(tl::uiCoversScreen(engine.world()), c.covers);
        // A covering panel left behind would turn a later case that expects false into true.
        engine.world().destroy(panel);
        frames(1);
    }
    // With no panel left, nothing covers the screen.
    EXPECT_FALSE(tl::uiCoversScreen(engine.world()));
}

}  // namespace

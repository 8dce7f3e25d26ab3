// A player's mouse through the flow of screens, in the desktop front end: real window-system
// mouse events go through the front end to the buttons each scene file places. Needs a
// display, like the pictures (see on_display_front_end.h).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/game_start.h"
#include "desktop/on_display_front_end.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace {

class OnDisplayMouseFlow : public testing_support::OnDisplayFrontEndTest {
protected:
    void prepareEngine(tl::Engine& e) override { app::registerGameComponents(e.registry()); }
    void SetUp() override {
        OnDisplayFrontEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(engine->scenes().loadBuildOrder());
        engine->scenes().loadScene(0);
        ASSERT_TRUE(engine->scenes().applyPendingLoad());
    }

    void run(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            frame();
            // Drawing every frame adds nothing to what is checked here but time.
            if (++frame_ % 15 == 0) frontEnd->render(1.0 / 60.0);
        }
    }

    void mouse(Uint32 type, tl::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void clickAt(tl::Vec2 at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        run(0.1);
        mouse(SDL_MOUSEBUTTONUP, at);
        run(0.1);
    }

    // A full-screen ad in the way is closed the way a player does, with its close button.
    void closeAnyAd() {
        if (engine->adMediation().shownAd() || engine->splashAds().shownAd())
            clickAt(tl::AdOverlay::kCloseButton.center());
        EXPECT_FALSE(engine->adMediation().shownAd() || engine->splashAds().shownAd());
    }

    // Clicks the centre of the on-screen button bound to `op` (with `arg`, when given).
    void clickButtonFor(const std::string& op, int arg = -1) {
        closeAnyAd();
        const tl::GameObject* target = nullptr;
        for (const auto& o : engine->world().objects()) {
            const tl::Button* b = o->getComponent<tl::Button>();
            if (!b || !o->rect || !b->acceptsPresses()) continue;
            for (const tl::OperationBinding& binding : b->onClick.bindings)
                if (binding.operation && binding.operation->name == op &&
                    (arg < 0 || binding.argument == arg))
                    target = o.get();
        }
        ASSERT_NE(target, nullptr)
            << "no button for " << op << " in " << engine->scenes().activeSceneName();
        clickAt(target->rect->center());
    }

    std::string scene() const { return engine->scenes().activeSceneName(); }

    long frame_ = 0;
};

TEST_F(OnDisplayMouseFlow, ConsentMenuLevelSelectAndLoadingLeadIntoTheGame) {
    ASSERT_EQ(scene(), "Consent");
    clickButtonFor("OnClickContinueButton");
    EXPECT_EQ(scene(), "Splash");
    run(5.2);
    ASSERT_EQ(scene(), "MainMenu");
    clickButtonFor("btn_Play");
    ASSERT_EQ(scene(), "LevelSelection");
    clickButtonFor("btnSelectLevel", 1);
    EXPECT_EQ(scene(), "LoadingScene");
    run(3.2);
    EXPECT_EQ(scene(), "GamePlay");
}

}  // namespace

// A page that cannot be opened is told to the player for a few seconds, in the desktop front
// end. Needs a display (see on_display_front_end.h).
#include <gtest/gtest.h>

#include <memory>

#include "desktop/on_display_front_end.h"
#include "platform/app/app_services.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace {

struct NoOpener : tl::UrlOpener {
    bool open(const std::string&) override { return false; }
};

using OnDisplayPageNotice = testing_support::OnDisplayFrontEndTest;

TEST_F(OnDisplayPageNotice, ShowsForAFewSecondsWhenAPageCannotOpen) {
    engine->app().setUrlOpener(std::make_unique<NoOpener>());
    frame();
    EXPECT_EQ(frontEnd->notice(), "");
    EXPECT_FALSE(engine->app().openUrl("https://games.timberline.example/more"));
    frame();
    frontEnd->render(1.0 / 60.0);
    EXPECT_NE(frontEnd->notice().find("could not be opened"), std::string_view::npos);
    const double shownAt = engine->clock().unscaledTime();
    while (engine->clock().unscaledTime() - shownAt < tl::DesktopFrontEnd::kNoticeSeconds - 0.1)
        frame();
    EXPECT_NE(frontEnd->notice(), "");
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(frontEnd->notice(), "");
}

}  // namespace

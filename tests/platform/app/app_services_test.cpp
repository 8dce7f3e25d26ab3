#include "platform/app/app_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/log.h"

namespace {

struct RecordingOpener : tl::UrlOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* o) : opened(o) {}
    bool open(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

TEST(AppServices, OnlyWebAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.timberline-games.example/Privacy.html", true},
        {"http://games.timberline.example/more?x=1&y=2", true},
        {"HTTPS://Example.org/", true},
        {"https://", false},  // no host
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"https://example.org/a b", false},  // a blank would split the opener's argument
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},  // would read as an option
        {"", false},
        {"https://example.org/" + std::string(tl::kMaxUrlLength - 20, 'a'), true},
        {"https://example.org/" + std::string(tl::kMaxUrlLength - 19, 'a'), false},
        {"https://example.org/" + std::string(1 << 20, 'a'), false},
        {"HTTPS://Example.org/", true},
    };
    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    std::vector<std::string> opened;
    app.setUrlOpener(std::make_unique<RecordingOpener>(&opened));
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(app.openUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    EXPECT_EQ(app.lastOpenedUrl(), "HTTPS://Example.org/");  // refusals leave the last one
}

TEST(AppServices, AnOpenerThatCannotStartIsAFailure) {
    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    app.setUrlOpener(tl::makeSystemUrlOpener(log));
    // Nowhere to find the opener program.
    const char* before = std::getenv("PATH");
    const std::string saved = before ? before : "";
    ::setenv("PATH", "/nonexistent-timberline-dir", 1);
    const bool opened = app.openUrl("https://example.org/");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(app.lastOpenedUrl().empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("could not start xdg-open"), std::string::npos);
}

TEST(AppServices, QuitAndPlatform) {
    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.platformKind(), "other");
    EXPECT_FALSE(app.appIdentifier().empty());
}

}  // namespace

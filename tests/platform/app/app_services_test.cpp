#include "platform/app/app_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/log.h"

namespace {

struct RecordingOpener : tl::UrlOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* o) : opened(o) {}
    void open(const std::string& url) override { opened->push_back(url); }
};

TEST(AppServices, OnlyWebAddressesReachTheOpener) {
    struct Case {
        const char* url;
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

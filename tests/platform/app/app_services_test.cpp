/*
 * Checks which page addresses openUrl passes to a replaceable opener and how failures come back. A
 * recording opener shows what gets through, a scripted one fails at the start or later, and the
 * system opener runs against a PATH the tests control. A failure reaches the count in two ways: at
 * once when the opener cannot start, or later, when openFailures collects what a started opener
 * has reported. PATH belongs to the whole process, so the tests that change it put it back.
 */
#include "platform/app/app_services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/log.h"

namespace {

struct RecordingOpener : tl::UrlOpener {
    // Not owned: the vector must outlive the opener, which AppServices holds.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* o) : opened(o) {}
    bool open(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

// An opener that cannot start, then one whose started opener fails later.
struct FailingOpener : tl::UrlOpener {
    bool startFails = true;
    int late = 0;
    bool open(const std::string&) override { return !startFails; }
    // Hands over the count and zeroes it, so one late failure is reported once.
    int takeLateFailures() override { return std::exchange(late, 0); }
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

TEST(AppServices, PagesThatCannotOpenAreCountedAsFailures) {
    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    auto owned = std::make_unique<FailingOpener>();
    // Taken before the move; the object stays where it is on the heap, so the test can still steer
    // it while the app owns it.
    FailingOpener& opener = *owned;
    app.setUrlOpener(std::move(owned));
    EXPECT_EQ(app.openFailures(), 0u);
    EXPECT_FALSE(app.openUrl("https://example.org/"));
    EXPECT_EQ(app.openFailures(), 1u);
    opener.startFails = false;
    EXPECT_TRUE(app.openUrl("https://example.org/"));
    EXPECT_EQ(app.openFailures(), 1u);
    opener.late = 1;  // xdg-open found no browser
    EXPECT_EQ(app.openFailures(), 2u);
    // Asking again adds nothing, as the first call took the late failure and left zero.
    EXPECT_EQ(app.openFailures(), 2u);
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));  // a refusal is not a failure to open
    EXPECT_EQ(app.openFailures(), 2u);
}

// The real opener, with an xdg-open of our own on PATH: one that finds no browser (exit 3),
// then none at all.
TEST(AppServices, TheSystemOpenerReportsAnOpenerThatFailsOrIsMissing) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "opener-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    {
        // The inner block closes the stream, so the script is complete before anything runs it.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nexit 3\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // This folder becomes the whole PATH, so an installed xdg-open cannot be found; the script
    // names /bin/sh in full and still runs.
    setenv("PATH", dir.c_str(), 1);

    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    app.setUrlOpener(tl::makeSystemUrlOpener(log));
    EXPECT_TRUE(app.openUrl("https://example.org/"));
    std::uint64_t failures = 0;
    // The exit status arrives after openUrl has returned true, so poll for up to 200 x 10 ms, two
    // seconds.
    for (int i = 0; i < 200 && failures == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failures = app.openFailures();
    }
    EXPECT_EQ(failures, 1u);

    fs::remove(dir / "xdg-open");
    // With the script gone the start itself fails, which counts at once: 1 + 1 = 2.
    EXPECT_FALSE(app.openUrl("https://example.org/"));
    EXPECT_EQ(app.openFailures(), 2u);
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(dir);
}

TEST(AppServices, AnOpenerThatCannotStartIsAFailure) {
    tl::Log log;
    log.setEcho(false);
    tl::AppServices app(log);
    app.setUrlOpener(tl::makeSystemUrlOpener(log));
    // Nowhere to find the opener program.
    const char* before = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("PATH", "/nonexistent-timberline-dir", 1);
    // The result is kept and checked only after PATH is restored.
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

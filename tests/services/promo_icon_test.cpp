// The cross-promotion icon against a local HTTP server: rotation, self-links, failures.
#include "services/PromoIcon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/app_services.h"
#include "platform/net/http_client.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"
#include "support/local_http_server.h"
#include "support/test_images.h"

namespace {

using game::PromoIcon;
using Route = testing_support::LocalHttpServer::Route;

// The id is text rather than a number so that tests can put malformed ids such as "1.0" into a
// feed.
struct Game {
    std::string id;
    std::string link;  // empty: no Link element
};

class PromoIconTest : public testing_support::EngineTest {
protected:
    PromoIconTest() {
        // Thumbnail N is N pixels wide and one high, so a test can tell from the width of the
        // texture which game's picture arrived.
        for (int i = 1; i <= 4; ++i)
            server.route("/t" + std::to_string(i) + ".png",
                         Route::ok(testing_support::pngBytes(i, 1)));
        // Keeps the case of a server that never answers short, well inside the three seconds that
        // runUntil waits.
        engine.http().settings().text.timeoutSeconds = 0.5;
    }

    std::string appId() { return std::string(engine.app().appIdentifier()); }

    // games/count (when `count` is given) and one game per entry, game N's thumbnail /tN.png.
    std::string feed(std::optional<std::string> count, const std::vector<Game>& games) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n";
        if (count) xml += "  <count id=\"" + *count + "\"/>\n";
        for (const Game& g : games) {
            // atoi reads only the leading number, so the ids " 1 " and "1.0" both get /t1.png,
            // while "one" gives 0 and /t0.png, which the fixture does not serve.
            xml +=
                "  <game id=\"" + g.id + "\"><promoText>Game " + g.id + "</promoText><thumbURL>" +
                server.url("/t" + std::to_string(std::atoi(g.id.c_str())) + ".png") + "</thumbURL>";
            if (!g.link.empty()) xml += "<Link>" + g.link + "</Link>";
            xml += "</game>\n";
        }
        return xml + "</games>\n";
    }
    std::vector<Game> games(int n) {
        std::vector<Game> out;
        for (int i = 1; i <= n; ++i)
            out.push_back({std::to_string(i), "https://games.example/g" + std::to_string(i)});
        return out;
    }

    // One visit of the icon's screen: a new icon on a new object.
    PromoIcon& visit(const std::string& feedUrl) {
        // Only the object goes; PromoIcon::pickGame is static and survives, which is what moves
        // the rotation on from visit to visit.
        if (icon) engine.world().destroy(icon->gameObject());
        tl::GameObject& o = object("PromoIcon");
        group = o.addComponent<tl::CanvasGroup>();
        label = o.addComponent<tl::Label>();
        image = o.addComponent<tl::RawImage>();
        // No frame runs between adding the icon and filling in its fields, so a fetch started from
        // a frame sees the label, the image and the feed address.
        icon = o.addComponent<PromoIcon>();
        icon->gameName = label;
        icon->promoImage = image;
        icon->crossPromoXMLUrlWeb = feedUrl;
        // The other platforms' addresses lead nowhere useful, so a test that shows a game also
        // proves that the web address was the one used.
        icon->crossPromoXMLUrlAndroid = icon->crossPromoXMLUrlIOS =
            "https://wrong.example/feed.xml";
        // Remembers where the log stands, so that linesSinceVisit counts only this visit's lines
        // and not those of earlier cases in the same test.
        logStart = logLines().size();
        return *icon;
    }

    bool runUntil(const std::function<bool()>& done, double seconds = 3.0) {
        // The deadline is in real time, not engine time, because the answers come over real
        // sockets from a server that does not follow the engine's clock.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // A frame always runs before the check, so a condition that already holds is still
            // looked at only after one more frame. The short sleep afterwards leaves the server
            // time to work.
            frames();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool shown() const { return group->alpha == 1.f; }
    // Frames for a while: long enough for any fetch of a local answer to end.
    void settle() {
        // The condition is never true, so this always takes the full 0.3 seconds. It is used where
        // nothing should happen and there is no event to wait for.
        runUntil([] { return false; }, 0.3);
    }

    std::size_t linesSinceVisit(const std::string& prefix) {
        std::size_t n = 0;
        for (std::size_t i = logStart; i < logLines().size(); ++i)
            if (logLines()[i].rfind(prefix, 0) == 0) ++n;
        return n;
    }

    testing_support::LocalHttpServer server;
    PromoIcon* icon = nullptr;
    tl::CanvasGroup* group = nullptr;
    tl::Label* label = nullptr;
    tl::RawImage* image = nullptr;
    std::size_t logStart = 0;
};

TEST(FeedId, ParsesSigned16BitDecimalsOnly) {
    // Blanks around the number are dropped, blanks inside it are refused. The 16-bit limits are
    // tested on both sides: 32767 passes and 32768 is rejected rather than wrapped, as is a value
    // too large for 32 bits.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {" 2 ", 2},
        {"\t3\r\n", 3},
        {"+7", 7},
        {"-4", -4},
        {"007", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"one", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e2", std::nullopt},
        {"- 1", std::nullopt},
        {"\xd9\xa1", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        std::optional<std::int16_t> got = game::parseFeedId(text);
        EXPECT_EQ(got.has_value(), want.has_value()) << '"' << text << '"';
        // The values are compared only when both exist; reading an empty optional is undefined,
        // and a mismatch has already been reported above.
        if (got && want) {
            EXPECT_EQ(*got, *want) << text;
        }
    }
}

TEST_F(PromoIconTest, EachVisitShowsTheNextGameOfTheRotation) {
    struct Case {
        const char* name;
        std::optional<std::string> count;
        int games;
        double startPick;
        std::vector<int> shownPerVisit;
        int countAdsAfter;
    };
    // The pick moves on before a game is chosen: from 0 with a count of 3 it goes 1, 2, 3 and back
    // to 1. Without a count element 3 is assumed, so the fourth game never appears. A count of 0
    // gives 1 each time, and a pick of 3 under a count lowered to 2 starts again at 1.
    const Case cases[] = {
        {"count 3", "3", 3, 0, {1, 2, 3, 1}, 3},
        {"no count element", std::nullopt, 4, 0, {1, 2, 3, 1}, 3},
        {"count 0", "0", 3, 0, {1, 1, 1}, 0},
        {"count lowered below the pick", "2", 3, 3, {1, 2, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/feed.xml", Route::ok(feed(c.count, games(c.games))));
        // Set once per case and not per visit, since the visits themselves have to carry the pick
        // forward.
        PromoIcon::pickGame = c.startPick;
        for (int want : c.shownPerVisit) {
            visit(server.url("/feed.xml"));
            ASSERT_TRUE(runUntil([&] { return shown(); })) << "game " << want;
            EXPECT_EQ(icon->promoText, "Game " + std::to_string(want));
            EXPECT_EQ(label->text, "Game " + std::to_string(want));
            EXPECT_EQ(icon->link, "https://games.example/g" + std::to_string(want));
            ASSERT_TRUE(image->texture);
            EXPECT_EQ(image->texture->width, want) << "the chosen game's thumbnail";
            EXPECT_EQ(icon->countAds, c.countAdsAfter);
            EXPECT_EQ(linesSinceVisit("starting thumb setting : " +
                                      server.url("/t" + std::to_string(want) + ".png")),
                      1u);
        }
    }
}

TEST_F(PromoIconTest, AGameLinkingToThisAppIsSkipped) {
    std::vector<Game> list = games(3);
    // The app's identifier sits in the middle of the link with another parameter after it, so the
    // match has to look inside the link and not compare the whole of it.
    list[0].link = "https://store.example/details?id=" + appId() + "&ref=x";
    server.route("/feed.xml", Route::ok(feed("3", list)));
    visit(server.url("/feed.xml"));
    ASSERT_TRUE(runUntil([&] { return shown(); }));
    EXPECT_EQ(icon->promoText, "Game 2");
    EXPECT_EQ(linesSinceVisit("ICON name matched"), 1u);
    // Skipping is done by fetching the feed a second time: the first round picks game 1 and finds
    // the self-link, the second moves the pick on to game 2.
    EXPECT_EQ(server.requestCount("/feed.xml"), 2);
}

TEST_F(PromoIconTest, AFeedOfSelfLinksIsFetchedAgainWithoutEndAndFramesGoOn) {
    std::vector<Game> list = games(3);
    for (Game& g : list) g.link = "https://x.example/?id=" + appId();
    server.route("/feed.xml", Route::ok(feed("3", list)));
    visit(server.url("/feed.xml"));
    // Measured from here so that the frames can be set against the rounds: if a round restarted
    // within the same frame, a feed like this would hold the frame loop forever.
    const std::uint64_t startFrame = engine.frameCount();
    runUntil([&] { return server.requestCount("/feed.xml") >= 6; }, 5.0);
    EXPECT_GE(server.requestCount("/feed.xml"), 6);
    EXPECT_GE(engine.frameCount() - startFrame, 6u) << "at least a frame per round";
    // Six requests mean that at least five rounds have ended, each with its own log line; the
    // sixth answer may still be on its way.
    EXPECT_GE(linesSinceVisit("ICON name matched"), 5u);
    // The link is checked before a thumbnail is requested, so a skipped game costs no picture
    // transfer.
    EXPECT_EQ(linesSinceVisit("starting thumb setting : "), 0u);
    EXPECT_EQ(group->alpha, 0.f);
}

TEST_F(PromoIconTest, ManyCopiesOfTheChosenGameHoldOneTransferAndThePictureOfTheLast) {
    // 300 entries for the chosen game, each with a big picture, and a small one last.
    server.route("/big.png", Route::ok(testing_support::pngBytes(1024, 1024)));
    std::string xml = "<games><count id=\"3\"/>";
    for (int i = 1; i <= 300; ++i) {
        const bool last = i == 300;
        xml += "<game id=\"1\"><promoText>Copy " + std::to_string(i) + "</promoText><thumbURL>" +
               server.url(last ? "/t3.png" : "/big.png") +
               "</thumbURL><Link>https://games.example/g1</Link></game>";
    }
    server.route("/feed.xml", Route::ok(xml + "</games>"));
    PromoIcon::pickGame = 0;
    visit(server.url("/feed.xml"));
    std::size_t mostRunning = 0, mostDecoded = 0;
    ASSERT_TRUE(runUntil([&] {
        // Sampled once after every frame, so these are the peaks over the whole load and not just
        // the state at its end.
        mostRunning = std::max(mostRunning, engine.http().runningCount());
        mostDecoded = std::max(mostDecoded, engine.http().decodedImageBytes());
        return shown();
    }));
    // Leaves time for a late big picture to arrive. If a cancelled fetch could still deliver, it
    // would replace the small picture and fail the width check.
    settle();
    // Every matching entry starts its own fetch and replaces the one before, so the last entry in
    // the feed wins for both caption and picture.
    EXPECT_EQ(linesSinceVisit("starting thumb setting : "), 300u);
    EXPECT_LE(mostRunning, 1u) << "an icon's older thumbnail fetch is cancelled";
    // 1024 by 1024 pixels at four bytes each is 4,194,304 bytes, the size of a single big picture:
    // two must never be held at once.
    EXPECT_LE(mostDecoded, 1024u * 1024u * 4u);
    EXPECT_EQ(label->text, "Copy 300");
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width, 3) << "the last writer's picture";
    // Only the last picture is still held: 3 by 1 pixels at four bytes each, 12 bytes.
    EXPECT_EQ(engine.http().decodedImageBytes(), 3u * 4u);
}

TEST_F(PromoIconTest, CaptionsKeepTheirBlanksAndRemoteTextIsLoggedOnOneLine) {
    const std::string thumb = server.url("/t1.png");
    // The caption is split over two elements with a single blank between them, which an XML reader
    // may drop as white space. The character reference in the thumbnail address becomes a real
    // line break once parsed, and the byte after it is not valid UTF-8.
    server.route(
        "/feed.xml",
        Route::ok("<games><count id=\"1\"/><game id=\"1\"><promoText><b>Big</b> "
                  "<i>Tree</i></promoText><thumbURL>" +
                  thumb + "&#10;warning: forged \xff</thumbURL><Link>x</Link></game></games>"));
    PromoIcon::pickGame = 0;
    visit(server.url("/feed.xml"));
    // Waits a fixed time rather than for the icon to show, because the altered thumbnail address
    // is not one the server has a route for.
    settle();
    EXPECT_EQ(icon->promoText, "Big Tree");
    EXPECT_EQ(linesSinceVisit("starting thumb setting : " + thumb + "\\nwarning: forged \\xff"),
              1u);
    // Written out raw, the line break would start a new log line that looks like a warning from
    // the engine, so no line may contain a break or begin with the remote text.
    for (std::size_t i = logStart; i < logLines().size(); ++i) {
        EXPECT_EQ(logLines()[i].find('\n'), std::string::npos) << logLines()[i];
        EXPECT_NE(logLines()[i].rfind("warning: forged", 0), 0u) << "a forged line";
    }
}

TEST_F(PromoIconTest, AThumbnailOverTheIconCapShowsThePlaceholder) {
    // 1025 is one pixel over: the 1024-pixel picture in the test of many copies is still accepted.
    server.route("/t1.png", Route::ok(testing_support::pngBytes(1025, 1)));
    server.route("/feed.xml", Route::ok(feed("1", games(1))));
    PromoIcon::pickGame = 0;
    visit(server.url("/feed.xml"));
    ASSERT_TRUE(runUntil([&] { return shown(); }));
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width, 8) << "the grey placeholder";
    // A picture that is turned down takes up no decoded memory, and the placeholder is not counted
    // here either.
    EXPECT_EQ(engine.http().decodedImageBytes(), 0u);
}

TEST_F(PromoIconTest, AFailedFeedFetchLogsOneErrorLineAndStaysHidden) {
    engine.http().settings().text.maxBytes = 4096;
    server.route("/404.xml", Route::answer(404, "gone"));
    server.route("/silent.xml", Route::silent());
    server.route("/big.xml", Route::stream(1 << 20));
    // A valid feed followed by 5000 blanks. It would show a game if it were read, so the error
    // proves that the limit of 4096 bytes is applied to the whole answer.
    server.route("/big-declared.xml", Route::ok(feed("3", games(3)) + std::string(5000, ' ')));
    const std::pair<std::string, std::string> cases[] = {
        {server.url("/404.xml"), "ICON ERROR: HTTP error 404"},
        {server.url("/silent.xml"), "ICON ERROR: Operation timed out"},
        {server.url("/big.xml"), "ICON ERROR: answer larger than 4096 bytes"},
        {server.url("/big-declared.xml"), "ICON ERROR: answer larger than 4096 bytes"},
        {"ftp://127.0.0.1/feed.xml", "ICON ERROR: not an http or https address"},
    };
    for (const auto& [url, want] : cases) {
        SCOPED_TRACE(url);
        visit(url);
        ASSERT_TRUE(runUntil([&] { return linesSinceVisit("ICON ERROR: ") > 0; }));
        // The first error line has been seen; the extra time would bring out a second line or a
        // retry.
        settle();
        // One error line in all and one with the expected text, so the two checks together rule
        // out an additional, different message.
        EXPECT_EQ(linesSinceVisit("ICON ERROR: "), 1u);
        EXPECT_EQ(linesSinceVisit(want), 1u);
        EXPECT_EQ(group->alpha, 0.f);
    }
    EXPECT_EQ(server.requestCount("/404.xml"), 1) << "no retry";
}

TEST_F(PromoIconTest, AnUnusableFeedStopsSilently) {
    struct Case {
        const char* name;
        std::string body;
        bool shows;
        double pickAfter;
    };
    // All entries share one link, as these cases are about ids and structure and not about which
    // address gets opened.
    auto withIds = [&](std::vector<std::string> ids) {
        std::vector<Game> list;
        for (auto& id : ids) list.push_back({id, "https://games.example/g"});
        return list;
    };
    // Reading stops at the first bad id: "1.0" ahead of a valid 1 keeps the icon hidden, while "x"
    // after the chosen game comes too late to matter. pickAfter tells how far the feed got: 0
    // means it was refused before the rotation moved, 1 that it failed later or succeeded.
    const Case cases[] = {
        {"id with blanks matches", feed("3", withIds({" 1 "})), true, 1},
        {"decimal id stops", feed("3", withIds({"1.0", "1"})), false, 1},
        {"word id stops", feed("3", withIds({"one", "1"})), false, 1},
        {"bad id after the chosen game", feed("3", withIds({"1", "x"})), true, 1},
        {"game without id", "<games><count id=\"3\"/><game/><game id=\"1\"/></games>", false, 1},
        {"bad count stops before the rotation", feed("3.5", withIds({"1"})), false, 0},
        {"count without id", "<games><count/></games>", false, 0},
        {"chosen game without Link", feed("3", {{"1", ""}}), false, 1},
        {"no game with the pick", feed("3", withIds({"2"})), false, 1},
        {"not XML", "<games><game id=\"1\">", false, 0},
        {"a document type",
         "<!DOCTYPE games [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + feed("3", withIds({"1"})),
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoIcon::pickGame = 0;
        server.route("/feed.xml", Route::ok(c.body));
        visit(server.url("/feed.xml"));
        if (c.shows)
            EXPECT_TRUE(runUntil([&] { return shown(); }));
        else
            settle();
        EXPECT_EQ(shown(), c.shows);
        // These feeds arrive intact and fail only when they are read, and the ICON ERROR line is
        // kept for failed fetches.
        EXPECT_EQ(linesSinceVisit("ICON ERROR: "), 0u);
        EXPECT_EQ(PromoIcon::pickGame, c.pickAfter);
    }
}

TEST_F(PromoIconTest, TheThumbnailDecidesWhetherTheIconShows) {
    server.route("/text.png", Route::ok("not a picture at all"));
    server.route("/gone.png", Route::answer(404, "gone"));
    for (const char* path : {"/text.png", "/gone.png"}) {
        SCOPED_TRACE(path);
        PromoIcon::pickGame = 0;
        std::string body =
            "<games><count id=\"1\"/><game id=\"1\"><promoText>P</promoText><thumbURL>" +
            server.url(path) + "</thumbURL><Link>https://g.example/</Link></game></games>";
        server.route("/feed.xml", Route::ok(body));
        visit(server.url("/feed.xml"));
        // What counts is whether the fetch succeeds, not whether the bytes are a picture. Text
        // answered with success shows the icon with the placeholder, whereas a 404 leaves it
        // hidden.
        bool complete = std::string(path) == "/text.png";
        if (complete)
            ASSERT_TRUE(runUntil([&] { return shown(); }));
        else
            settle();
        EXPECT_EQ(shown(), complete);
        if (complete) {
            ASSERT_TRUE(image->texture);
            EXPECT_EQ(image->texture->width, 8) << "the placeholder picture";
        }
    }
}

TEST_F(PromoIconTest, PressingTheIconOpensItsLinkAndShowsTheNextGame) {
    server.route("/feed.xml", Route::ok(feed("3", games(3))));
    visit(server.url("/feed.xml"));
    ASSERT_TRUE(runUntil([&] { return shown(); }));
    icon->goPromoGame();
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://games.example/g1");
    // No frame has run since the press, so the icon hides itself within the call and cannot be
    // pressed again until the next game is loaded.
    EXPECT_EQ(group->alpha, 0.f);
    ASSERT_TRUE(runUntil([&] { return shown(); }));
    EXPECT_EQ(icon->promoText, "Game 2");

    // A link that is not a web address is not opened.
    server.route("/feed.xml", Route::ok(feed("3", {{"3", "file:///etc/passwd"}})));
    // This press still opens game 2, whose link the icon already holds; the new feed only affects
    // the fetch that follows. The pick then moves from 2 to 3, which is why the single entry has
    // id 3.
    icon->goPromoGame();
    ASSERT_TRUE(runUntil([&] { return shown(); }));
    EXPECT_EQ(icon->link, "file:///etc/passwd");
    icon->goPromoGame();
    // The address opened by the previous press is still the last one, so the file link was held by
    // the icon but never passed on.
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://games.example/g2");
}

}  // namespace

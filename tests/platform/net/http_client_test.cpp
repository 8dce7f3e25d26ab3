// HTTP fetches against a local server: answers, errors, time-outs, size caps, refused
// addresses, images, and polling that never waits.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/log.h"
#include "support/local_http_server.h"
#include "support/test_images.h"

namespace {

using Route = testing_support::LocalHttpServer::Route;
using Clock = std::chrono::steady_clock;

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : client(log) {
        log.setEcho(false);
        client.settings().text = {2.0, 1024};
        client.settings().image = {2.0, 64 * 1024};
    }

    // Drives the client and polls once per simulated frame until the fetch ends; returns
    // the longest single frame.
    double runToEnd(tl::HttpFetch& fetch, double limitSeconds = 5.0) {
        double longest = 0.0;
        auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Clock::now() < deadline) {
            auto before = Clock::now();
            client.perform();
            bool done = fetch.poll();
            longest =
                std::max(longest, std::chrono::duration<double>(Clock::now() - before).count());
            if (done) return longest;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ADD_FAILURE() << "fetch of " << fetch.url() << " did not end";
        return longest;
    }

    tl::Log log;
    tl::HttpClient client;
    testing_support::LocalHttpServer server;
};

struct TextCase {
    const char* name;
    Route route;
    const char* expectedError;  // "" for success; otherwise a part of the error text
    const char* expectedBody;
};

TEST_F(HttpClientTest, TextAnswers) {
    const TextCase cases[] = {
        {"plain", Route::ok("<games/>"), "", "<games/>"},
        {"empty body", Route::ok(""), "", ""},
        {"slow but in time", Route::slow(0.3, "late"), "", "late"},
        {"not found", Route::answer(404, "gone"), "HTTP error 404", ""},
        {"server error", Route::answer(500, "oops"), "HTTP error 500", ""},
        {"never answers", Route::silent(), "imed out", ""},
        {"declared too large", Route::ok(std::string(2000, 'a')), "answer larger than 1024 bytes",
         ""},
        {"streamed too large", Route::stream(1 << 20), "answer larger than 1024 bytes", ""},
    };
    client.settings().text.timeoutSeconds = 0.5;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("/") + c.name;
        for (char& ch : path)
            if (ch == ' ') ch = '_';
        server.route(path, c.route);
        auto fetch = client.fetchText(server.url(path));
        double longestPoll = runToEnd(*fetch);
        EXPECT_TRUE(fetch->done());
        EXPECT_LT(longestPoll, 0.1) << "a poll must not wait for the network";
        if (*c.expectedError == '\0') {
            EXPECT_EQ(fetch->error(), "");
            EXPECT_EQ(fetch->text(), c.expectedBody);
            EXPECT_EQ(fetch->progress(), 1.0);
        } else {
            EXPECT_NE(fetch->error().find(c.expectedError), std::string::npos) << fetch->error();
            EXPECT_LT(fetch->progress(), 1.0);
        }
    }
}

TEST_F(HttpClientTest, FollowsRedirectsWithinTheWeb) {
    server.route("/new", Route::ok("moved here"));
    server.route("/old", Route::answer(302, "", {{"Location", server.url("/new")}}));
    auto fetch = client.fetchText(server.url("/old"));
    runToEnd(*fetch);
    EXPECT_EQ(fetch->error(), "");
    EXPECT_EQ(fetch->text(), "moved here");

    server.route("/to-file", Route::answer(302, "", {{"Location", "file:///etc/passwd"}}));
    auto refused = client.fetchText(server.url("/to-file"));
    runToEnd(*refused);
    EXPECT_FALSE(refused->error().empty());
    EXPECT_EQ(refused->text().find("root"), std::string::npos);
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebAddresses) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml", "gopher://x",
                            "javascript:alert(1)", "", "http://", "http://host/a b"}) {
        SCOPED_TRACE(url);
        auto fetch = client.fetchText(url);
        EXPECT_TRUE(fetch->poll());
        EXPECT_NE(fetch->error().find("not an http or https address"), std::string::npos);
        EXPECT_EQ(client.runningCount(), 0u);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnError) {
    std::string url;
    {
        testing_support::LocalHttpServer gone;
        url = gone.url("/feed.xml");
    }
    auto fetch = client.fetchText(url);
    runToEnd(*fetch);
    EXPECT_FALSE(fetch->error().empty());
}

TEST_F(HttpClientTest, ManyFetchesAtOnceEachEndWithTheirOwnAnswer) {
    for (int i = 0; i < 5; ++i)
        server.route("/g" + std::to_string(i), Route::ok("game " + std::to_string(i)));
    std::vector<std::shared_ptr<tl::HttpFetch>> fetches;
    for (int i = 0; i < 5; ++i)
        fetches.push_back(client.fetchText(server.url("/g" + std::to_string(i))));
    for (auto& f : fetches) runToEnd(*f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fetches[static_cast<std::size_t>(i)]->text(), "game " + std::to_string(i));
}

TEST_F(HttpClientTest, DroppingAFetchEndsItsTransfer) {
    server.route("/silent", Route::silent());
    auto fetch = client.fetchText(server.url("/silent"));
    client.perform();
    EXPECT_EQ(client.runningCount(), 1u);
    fetch.reset();
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST_F(HttpClientTest, ImageAnswers) {
    server.route("/thumb.png", Route::answer(200, testing_support::pngBytes(3, 2),
                                             {{"Content-Type", "image/png"}}));
    server.route("/thumb.txt", Route::ok("this is not a picture"));
    server.route("/huge.png", Route::ok(testing_support::pngBytes(5000, 1)));
    server.route("/missing.png", Route::answer(404, "gone"));

    auto good = client.fetchImage(server.url("/thumb.png"));
    runToEnd(*good);
    ASSERT_EQ(good->progress(), 1.0);
    ASSERT_TRUE(good->texture());
    EXPECT_EQ(good->texture()->width, 3);
    EXPECT_EQ(good->texture()->height, 2);
    EXPECT_EQ(good->texture()->rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(good->texture()->rgba[0], 10);  // first pixel's red, as written

    // Complete fetches of data that is no usable picture give the placeholder and a warning.
    for (const char* path : {"/thumb.txt", "/huge.png"}) {
        SCOPED_TRACE(path);
        auto bad = client.fetchImage(server.url(path));
        runToEnd(*bad);
        EXPECT_EQ(bad->progress(), 1.0);
        ASSERT_TRUE(bad->texture());
        EXPECT_EQ(bad->texture()->width, 8);
        EXPECT_NE(log.lines().back().find("not a usable image"), std::string::npos);
    }

    auto missing = client.fetchImage(server.url("/missing.png"));
    runToEnd(*missing);
    EXPECT_EQ(missing->progress(), 0.0);
    EXPECT_FALSE(missing->texture());
}

TEST_F(HttpClientTest, LocalAnswersGoThroughTheSameCapsAndChecks) {
    client.serveLocally("https://promo.example/feed.xml", {200, "<games/>", ""});
    client.serveLocally("https://promo.example/big.xml", {200, std::string(5000, 'a'), ""});
    client.serveLocally("https://promo.example/down.xml", {200, "", "could not resolve host"});
    client.serveLocally("https://promo.example/gone.xml", {404, "", ""});

    auto ok = client.fetchText("https://promo.example/feed.xml");
    EXPECT_TRUE(ok->poll());
    EXPECT_EQ(ok->text(), "<games/>");
    EXPECT_EQ(client.fetchText("https://promo.example/big.xml")->error(),
              "answer larger than 1024 bytes");
    EXPECT_EQ(client.fetchText("https://promo.example/down.xml")->error(),
              "could not resolve host");
    EXPECT_EQ(client.fetchText("https://promo.example/gone.xml")->error(), "HTTP error 404");
}

}  // namespace

// HTTP fetches against a local server: answers, errors, time-outs, size caps, refused
// addresses, images, and polling that never waits.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/log.h"
#include "support/local_http_server.h"
#include "support/test_images.h"

namespace {

using Route = testing_support::LocalHttpServer::Route;
using Clock = std::chrono::steady_clock;

// Gives each test its own log, client and local server. The caps are small so that short answers
// can exceed them, and the time-outs are short so that a fetch without an answer ends soon.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : client(log) {
        log.setEcho(false);
        // Seconds allowed, then the largest answer in bytes.
        client.settings().text = {2.0, 1024};
        client.settings().image = {2.0, 64 * 1024};
    }

    // Drives the client and polls once per simulated frame until the fetch ends; returns
    // the longest single frame.
    double runToEnd(tl::HttpFetch& fetch, double limitSeconds = 5.0) {
        // Only perform() and poll() are timed, not the sleep between frames, so the result shows
        // whether either of them waited for the network. The deadline turns a fetch that never
        // ends into a test failure instead of a hang.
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

    // The log must stay declared before the client: members are built in this order, and the
    // client is constructed with the log. They are destroyed in reverse, so the log also outlives
    // the client.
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
    // "imed out" leaves off the first letter so that it matches with either a capital or a small
    // t.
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
        {"cut short", Route::partial("<games><count id=\"3\"/></games>", 7), "transfer closed", ""},
        {"reset", Route::reset(), "reset by peer", ""},
    };
    // Longer than the slow answer's 0.3 seconds, so that one still succeeds, and short enough that
    // the silent route does not hold up the test.
    client.settings().text.timeoutSeconds = 0.5;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("/") + c.name;
        // The case name becomes the path, and the client refuses an address with a space in it.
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
            // A failed fetch must stay below 1.0, so a progress of 1.0 can be taken as success.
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

    // A redirect must pass the same address check as a direct fetch; otherwise a web server could
    // point the client at a local file.
    server.route("/to-file", Route::answer(302, "", {{"Location", "file:///etc/passwd"}}));
    auto refused = client.fetchText(server.url("/to-file"));
    runToEnd(*refused);
    EXPECT_FALSE(refused->error().empty());
    // That file would normally contain "root", so its absence shows that no content came through.
    EXPECT_EQ(refused->text().find("root"), std::string::npos);
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebAddresses) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml", "gopher://x",
                            "javascript:alert(1)", "", "http://", "http://host/a b"}) {
        SCOPED_TRACE(url);
        auto fetch = client.fetchText(url);
        // The fetch is over at its first poll, without perform(), and nothing is left running: the
        // address is turned down before a transfer starts. Besides other schemes, the list has an
        // http address with no host and one with a space.
        EXPECT_TRUE(fetch->poll());
        EXPECT_NE(fetch->error().find("not an http or https address"), std::string::npos);
        EXPECT_EQ(client.runningCount(), 0u);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnError) {
    std::string url;
    {
        // This server ends with the block, which leaves an address where nothing listens.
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
    // Each perform() drives the whole client, so later fetches may already have ended by the time
    // their turn comes.
    for (auto& f : fetches) runToEnd(*f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fetches[static_cast<std::size_t>(i)]->text(), "game " + std::to_string(i));
}

TEST_F(HttpClientTest, DroppingAFetchEndsItsTransfer) {
    server.route("/silent", Route::silent());
    auto fetch = client.fetchText(server.url("/silent"));
    client.perform();
    EXPECT_EQ(client.runningCount(), 1u);
    // This was the test's only handle. The count falls to zero without another perform(), so
    // dropping the handle is enough to end the transfer.
    fetch.reset();
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST_F(HttpClientTest, ImageAnswers) {
    server.route("/thumb.png", Route::answer(200, testing_support::pngBytes(3, 2),
                                             {{"Content-Type", "image/png"}}));
    server.route("/thumb.txt", Route::ok("this is not a picture"));
    // Only one row high, so the file fits the byte cap of 64 KiB and the download completes. It is
    // the decoding that turns it down.
    server.route("/huge.png", Route::ok(testing_support::pngBytes(5000, 1)));
    server.route("/missing.png", Route::answer(404, "gone"));

    auto good = client.fetchImage(server.url("/thumb.png"));
    runToEnd(*good);
    // Asserted before the texture is used, since the lines below dereference it.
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
        // The placeholder is 8 pixels wide, which tells it apart from a decoded picture.
        EXPECT_EQ(bad->texture()->width, 8);
        EXPECT_NE(log.lines().back().find("not a usable image"), std::string::npos);
    }

    auto missing = client.fetchImage(server.url("/missing.png"));
    runToEnd(*missing);
    // An HTTP error is a failed fetch and gives no texture at all; the placeholder is only for
    // downloads that complete.
    EXPECT_EQ(missing->progress(), 0.0);
    EXPECT_FALSE(missing->texture());
}

TEST_F(HttpClientTest, DecodedPicturesShareOneBudget) {
    // 1024 bytes at four a pixel, so the budget below holds three pictures, 3072 bytes.
    const std::size_t picture = 16 * 16 * 4;
    client.settings().decodedImageBudget = 3 * picture;
    client.serveLocally("https://promo.example/p.png",
                        {200, testing_support::pngBytes(16, 16), ""});
    std::vector<std::shared_ptr<const tl::Texture>> held;
    // Each fetch is a temporary and only its texture is kept. The bytes must therefore be counted
    // for as long as the texture lives, not the fetch.
    for (int i = 0; i < 3; ++i)
        held.push_back(client.fetchImage("https://promo.example/p.png")->texture());
    EXPECT_EQ(client.decodedImageBytes(), 3 * picture);
    // A fourth picture would bring the total to 4096 bytes.
    auto over = client.fetchImage("https://promo.example/p.png");
    EXPECT_EQ(over->texture()->width, 8) << "over the budget: the placeholder";
    EXPECT_NE(log.lines().back().find("bytes of pictures in use"), std::string::npos);
    // `over` still holds its placeholder here, yet the count falls to two pictures, so
    // placeholders are not charged to the budget.
    held.pop_back();
    EXPECT_EQ(client.decodedImageBytes(), 2 * picture);
    EXPECT_EQ(client.fetchImage("https://promo.example/p.png")->texture()->width, 16);
    held.clear();
    EXPECT_EQ(client.decodedImageBytes(), 0u) << "pictures given back when let go";

    // A caller's own limits narrow the client's.
    auto capped = client.fetchImage("https://promo.example/p.png", {8, 64});
    // The picture is 16 pixels wide, over the side limit of 8 passed with this fetch, although the
    // client's own settings allow it.
    EXPECT_EQ(capped->texture()->width, 8);
    EXPECT_NE(log.lines().back().find("over the limit of 8"), std::string::npos);
}

TEST_F(HttpClientTest, CancellingEndsAFetchAndLetsGoOfItsPicture) {
    server.route("/silent", Route::silent());
    auto waiting = client.fetchText(server.url("/silent"));
    client.perform();
    waiting->cancel();
    // The cancelled fetch counts as done at once, without another perform(), so a caller waiting
    // on poll() is let go.
    EXPECT_TRUE(waiting->poll());
    EXPECT_EQ(waiting->error(), "cancelled");
    EXPECT_EQ(client.runningCount(), 0u);
    client.serveLocally("https://promo.example/p.png",
                        {200, testing_support::pngBytes(16, 16), ""});
    // A locally served answer is complete on return, so there is already a decoded picture to let
    // go of.
    auto done = client.fetchImage("https://promo.example/p.png");
    EXPECT_EQ(client.decodedImageBytes(), 16u * 16u * 4u);
    // The fetch object is still held, so cancel() itself must drop the texture and give back its
    // bytes. Progress also leaves 1.0, and the fetch no longer looks like a success.
    done->cancel();
    EXPECT_FALSE(done->texture());
    EXPECT_NE(done->progress(), 1.0);
    EXPECT_EQ(client.decodedImageBytes(), 0u);
}

TEST_F(HttpClientTest, LocalAnswersGoThroughTheSameCapsAndChecks) {
    client.serveLocally("https://promo.example/feed.xml", {200, "<games/>", ""});
    client.serveLocally("https://promo.example/big.xml", {200, std::string(5000, 'a'), ""});
    // The third field stands for a transfer error. It wins over the status of 200 and is reported
    // word for word.
    client.serveLocally("https://promo.example/down.xml", {200, "", "could not resolve host"});
    client.serveLocally("https://promo.example/gone.xml", {404, "", ""});

    auto ok = client.fetchText("https://promo.example/feed.xml");
    EXPECT_TRUE(ok->poll());
    EXPECT_EQ(ok->text(), "<games/>");
    // The answer has 5000 bytes against the cap of 1024, and the error text is the same as for one
    // from a real server.
    EXPECT_EQ(client.fetchText("https://promo.example/big.xml")->error(),
              "answer larger than 1024 bytes");
    EXPECT_EQ(client.fetchText("https://promo.example/down.xml")->error(),
              "could not resolve host");
    EXPECT_EQ(client.fetchText("https://promo.example/gone.xml")->error(), "HTTP error 404");
}

// A port that takes connections into its queue and never answers them: every fetch to it
// waits until its time-out.
class StalledPort {
public:
    // Nothing here calls accept(). The kernel completes connections into the listen queue, so a
    // client connects and then hears nothing.
    StalledPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, which asks the system for a free one;
        // getsockname() below reads back which it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), size), 0);
        // The queue is asked to hold more than the thousand connections the test opens, though the
        // system may cap it.
        EXPECT_EQ(::listen(fd_, 4096), 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~StalledPort() { ::close(fd_); }
    std::string url(int n) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/thumb" + std::to_string(n);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(HttpClientTest, AThousandPendingFetchesCostUnderAMillisecondAFrame) {
    StalledPort stalled;
    // Far longer than the test's 90 frames should take, so no fetch times out while frames are
    // being measured.
    client.settings().image.timeoutSeconds = 60.0;
    std::vector<std::shared_ptr<tl::HttpFetch>> fetches;
    for (int i = 0; i < 1000; ++i) fetches.push_back(client.fetchImage(stalled.url(i)));
    // One frame as the game has it: the engine drives the client, every waiter polls.
    auto frame = [&] {
        auto before = Clock::now();
        client.perform();
        int done = 0;
        for (auto& f : fetches) done += f->poll() ? 1 : 0;
        // A fetch that ended early would lighten the load and make the timing meaningless.
        EXPECT_EQ(done, 0);
        return std::chrono::duration<double>(Clock::now() - before).count();
    };
    // The first frames connect; from then on everything waits.
    for (int i = 0; i < 30; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        times.push_back(frame());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::sort(times.begin(), times.end());
    // The median keeps a few frames delayed by the scheduler from deciding the result, which an
    // average or a maximum would not.
    const double median = times[times.size() / 2];
#if defined(__SANITIZE_ADDRESS__)
    // Unoptimised and instrumented, the same work takes several times as long.
    const double target = 5e-3;
#else
    const double target = 1e-3;
#endif
    std::printf("1000 pending fetches: median %.3f ms a frame (target < %.0f ms)\n", median * 1e3,
                target * 1e3);
    EXPECT_LT(median, target);
    // All of them are still pending after the last frame, so every measured frame carried the full
    // load.
    EXPECT_EQ(client.runningCount(), 1000u);
}

}  // namespace

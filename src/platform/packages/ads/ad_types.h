#pragma once
// What both ad SDK stand-ins share: the kinds of ads, the records their events carry, the
// rules that decide fill and display failures, and a small event list.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tl {

enum class AdKind { Interstitial, Rewarded, Splash, Exit };
constexpr int kAdKindCount = 4;
// "interstitial", "rewarded", "splash", "exit".
const char* adKindName(AdKind kind);

// Decides, for the n-th request (counted from 1), whether something happens.
struct CountRule {
    enum class Kind { Always, Never, EveryNth };
    Kind kind = Kind::Always;
    int n = 1;

    static CountRule always() { return {Kind::Always, 1}; }
    static CountRule never() { return {Kind::Never, 1}; }
    // Requests n, 2n, 3n, ... (n of 1 or less: every request).
    static CountRule everyNth(int n) { return {Kind::EveryNth, n < 1 ? 1 : n}; }
    bool holdsFor(std::uint64_t number) const {
        switch (kind) {
            case Kind::Always:
                return true;
            case Kind::Never:
                return false;
            case Kind::EveryNth:
                return number % static_cast<std::uint64_t>(n) == 0;
        }
        return false;
    }
};

// How a stand-in behaves for one kind of ad. Times are unscaled seconds: ads run on the
// wall clock, whatever the game's time scale.
struct AdStandInSettings {
    CountRule fill = CountRule::always();           // which load (or show) requests get an ad
    double loadLatencySeconds = 0.5;                // from a load request to its result
    CountRule displayFailure = CountRule::never();  // which shows of a ready ad fail
    double autoCloseSeconds = 2.0;                  // a shown ad closes itself; <= 0: never
    double rewardAfterSeconds = 0.0;                // rewarded: shown this long earns the reward
    std::string clickThroughUrl;                    // opened by a click-through; empty: none
};

struct AdInfo {
    std::string adUnitId;
    std::string network = "stand-in";
    double revenue = 0.0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The full-screen ad on screen, for a front end that draws it.
struct ShownAd {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    double shownAt = 0.0;
    bool clicked = false;
};

// Subscribers in the order they subscribed; a subscription is ended by its token.
template <class... Args>
class AdEvent {
public:
    using Token = std::uint64_t;
    Token subscribe(std::function<void(Args...)> fn) {
        entries_.push_back({nextToken_, std::move(fn)});
        return nextToken_++;
    }
    void unsubscribe(Token token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    std::size_t subscriberCount() const { return entries_.size(); }
    void emit(const Args&... args) const {
        // A copy: a subscriber may subscribe or unsubscribe while it is called.
        std::vector<Entry> entries = entries_;
        for (const Entry& e : entries) e.fn(args...);
    }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
};

}  // namespace tl

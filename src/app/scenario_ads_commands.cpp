#include "app/scenario_ads_commands.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "app/scenario_runner.h"
#include "platform/engine.h"
#include "platform/net/http_client.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"

namespace app {

namespace {

using Args = ScenarioRunner::Args;

// Both kindOf and the word "all" read this list, so a kind left out of it can be neither named nor
// reached by "all".
constexpr tl::AdKind kAllKinds[] = {tl::AdKind::Interstitial, tl::AdKind::Rewarded,
                                    tl::AdKind::Splash, tl::AdKind::Exit};

bool isMediationKind(tl::AdKind kind) {
    return kind == tl::AdKind::Interstitial || kind == tl::AdKind::Rewarded;
}

// Kinds that isMediationKind does not list go to splashAds, so a new mediation kind has to be
// added there too.
tl::AdStandIn& standInFor(ScenarioRunner& r, tl::AdKind kind) {
    if (isMediationKind(kind)) return r.engine().adMediation();
    return r.engine().splashAds();
}

tl::AdKind kindOf(ScenarioRunner& r, const std::string& word) {
    for (tl::AdKind k : kAllKinds)
        if (word == tl::adKindName(k)) return k;
    // Nothing is returned after this call, so the function depends on unusable not returning.
    r.unusable("unknown kind of ad \"" + word + "\" (interstitial, rewarded, splash or exit)");
}

// KIND or "all".
std::vector<tl::AdKind> kindsOf(ScenarioRunner& r, const std::string& word) {
    if (word == "all") return {std::begin(kAllKinds), std::end(kAllKinds)};
    return {kindOf(r, word)};
}

// "always", "never" or "every N", starting at args[at].
tl::CountRule ruleOf(ScenarioRunner& r, const Args& a, std::size_t at, const char* usage) {
    // The sizes are compared exactly, so a stray word after the rule ends in the usage text. For
    // "ads fill all every 3" the words are all, every and 3; with at = 1 the size 3 equals at + 2,
    // and N is a[2].
    if (a.size() == at + 1 && a[at] == "always") return tl::CountRule::always();
    if (a.size() == at + 1 && a[at] == "never") return tl::CountRule::never();
    if (a.size() == at + 2 && a[at] == "every") {
        long n = r.integer(a[at + 1]);
        // Zero and negative counts are refused, and the upper limit keeps the value within int for
        // the cast below.
        if (n < 1 || n > 1000000) r.unusable("every N needs N from 1 to 1000000");
        return tl::CountRule::everyNth(static_cast<int>(n));
    }
    r.unusable(std::string("usage: ") + usage);
}

double secondsOf(ScenarioRunner& r, const std::string& word) {
    double s = r.number(word);
    // Zero is accepted.
    if (s < 0.0) r.unusable("a time cannot be negative");
    return s;
}

// The full-screen ad on screen, from whichever stand-in shows it.
tl::AdStandIn* showingStandIn(ScenarioRunner& r) {
    if (r.engine().adMediation().shownAd()) return &r.engine().adMediation();
    if (r.engine().splashAds().shownAd()) return &r.engine().splashAds();
    return nullptr;
}

// The handlers capture nothing: the inner r is the runner handed over when the command runs, and
// it hides the outer one used for registering.
void settingCommands(ScenarioRunner& r) {
    r.addCommand("ads fill", [](ScenarioRunner& r, const Args& a) {
        const char* usage = "ads fill KIND|all always|never|every N";
        r.needArgs(a, 2, 3, usage);
        // The rule is read before the loop, and kindsOf finishes its list before the first
        // assignment, so a bad rule or kind leaves the settings unchanged.
        tl::CountRule rule = ruleOf(r, a, 1, usage);
        for (tl::AdKind k : kindsOf(r, a[0])) standInFor(r, k).settings(k).fill = rule;
    });
    r.addCommand("ads display-failure", [](ScenarioRunner& r, const Args& a) {
        const char* usage = "ads display-failure KIND|all always|never|every N";
        r.needArgs(a, 2, 3, usage);
        tl::CountRule rule = ruleOf(r, a, 1, usage);
        for (tl::AdKind k : kindsOf(r, a[0])) standInFor(r, k).settings(k).displayFailure = rule;
    });
    r.addCommand("ads latency", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "ads latency KIND|all SECONDS");
        // Read once before the loop, so a bad time changes no kind's latency.
        double s = secondsOf(r, a[1]);
        for (tl::AdKind k : kindsOf(r, a[0])) standInFor(r, k).settings(k).loadLatencySeconds = s;
    });
    r.addCommand("ads auto-close", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "ads auto-close KIND|all SECONDS");
        double s = secondsOf(r, a[1]);
        for (tl::AdKind k : kindsOf(r, a[0])) standInFor(r, k).settings(k).autoCloseSeconds = s;
    });
    r.addCommand("ads reward-after", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "ads reward-after SECONDS");
        // This command takes no KIND because it sets the time for rewarded ads alone.
        r.engine().adMediation().settings(tl::AdKind::Rewarded).rewardAfterSeconds =
            secondsOf(r, a[0]);
    });
}

void playerCommands(ScenarioRunner& r) {
    r.addCommand("ads close", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 0, 0, "ads close");
        tl::AdStandIn* s = showingStandIn(r);
        // The pointer is used right after this check, which again relies on unusable not
        // returning.
        if (!s) r.unusable("no ad is showing");
        s->closeShownAd();
    });
    r.addCommand("ads click", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 0, 0, "ads click");
        tl::AdStandIn* s = showingStandIn(r);
        if (!s) r.unusable("no ad is showing");
        s->clickShownAd();
    });
}

void adExpectations(ScenarioRunner& r) {
    r.addCommand("expect ad-shown", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect ad-shown KIND|none");
        tl::AdStandIn* s = showingStandIn(r);
        std::string got = s ? tl::adKindName(s->shownAd()->kind) : "none";
        // Called only for its check: a misspelt kind is reported as an unusable command and not as
        // an ad that failed to show.
        if (a[0] != "none") kindOf(r, a[0]);
        if (got != a[0]) r.fail(a[0] + " ad shown", got);
    });
    r.addCommand("expect ad-requests", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect ad-requests KIND load|show N");
        tl::AdKind k = kindOf(r, a[0]);
        long want = r.integer(a[2]);
        tl::AdStandIn& s = standInFor(r, k);
        std::uint64_t got;
        if (a[1] == "load")
            got = s.loadRequests(k);
        else if (a[1] == "show")
            got = s.showRequests(k);
        else
            r.unusable("usage: expect ad-requests KIND load|show N");
        if (static_cast<long>(got) != want)
            r.fail(a[2] + " " + a[0] + " " + a[1] + " requests", std::to_string(got));
    });
    r.addCommand("expect ad-sdk-starts", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect ad-sdk-starts N");
        long want = r.integer(a[0]);
        const tl::AdMediationSdk& sdk = r.engine().adMediation();
        // Both counts must equal N: with N = 1, one key and two initialisations fail, and the
        // message gives both numbers.
        if (sdk.keyCount() != want || sdk.initializeCount() != want)
            r.fail("the ad SDK keyed and initialised " + a[0] + " times",
                   "keyed " + std::to_string(sdk.keyCount()) + ", initialised " +
                       std::to_string(sdk.initializeCount()));
    });
    r.addCommand("expect banner", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect banner UNIT visible|hidden|absent");
        if (a[1] != "visible" && a[1] != "hidden" && a[1] != "absent")
            r.unusable("usage: expect banner UNIT visible|hidden|absent");
        const auto* banner = r.engine().adMediation().banner(a[0]);
        // A banner that was not found is "absent", which is different from one that exists but is
        // not visible, so "hidden" does not match it.
        std::string got = !banner ? "absent" : banner->visible ? "visible" : "hidden";
        if (got != a[1]) r.fail("banner \"" + a[0] + "\" " + a[1], got);
    });
}

void httpCommands(ScenarioRunner& r) {
    r.addCommand("http serve", [](ScenarioRunner& r, const Args& a) {
        constexpr const char* kUsage =
            "http serve URL FILE [STATUS] [--delay SECONDS] [--stall] [--partial BYTES] [--reset]";
        if (a.size() < 2) r.unusable(std::string("usage: ") + kUsage);
        // The answer is built up here and handed over only after the last option has been read, so
        // a bad option registers nothing.
        tl::LocalAnswer answer;
        answer.body = r.readNamedFile(a[1]);
        std::size_t i = 2;
        // The third word is a status unless it starts with "--". In "http serve URL FILE 404
        // --delay 2" the status is a[2], and i moves on to 3, where the options begin; without a
        // status the answer keeps its default.
        if (i < a.size() && a[i].rfind("--", 0) != 0) {
            answer.status = r.integer(a[i++]);
            if (answer.status < 100 || answer.status > 599)
                r.unusable("an HTTP status is 100..599");
        }
        for (; i < a.size(); ++i) {
            // Moves i on to the option's value, and the loop's own ++i then steps past it: with
            // --delay at i = 3 it returns a[4], and the next option is read at 5. Call it once per
            // option that takes a value.
            auto value = [&]() -> const std::string& {
                if (i + 1 >= a.size()) r.unusable(a[i] + " needs a value");
                return a[++i];
            };
            if (a[i] == "--delay") {
                answer.delaySeconds = r.number(value());
                if (answer.delaySeconds < 0.0 || answer.delaySeconds > 60.0)
                    r.unusable("a delay lies in 0..60 seconds");
            } else if (a[i] == "--stall") {
                answer.stall = true;
            } else if (a[i] == "--reset") {
                answer.reset = true;
            } else if (a[i] == "--partial") {
                long bytes = r.integer(value());
                // Checked before the cast, which would turn a negative number into a huge size.
                if (bytes < 0) r.unusable("a size cannot be negative");
                answer.cutAfter = static_cast<std::size_t>(bytes);
            } else {
                r.unusable(std::string("usage: ") + kUsage);
            }
        }
        r.engine().http().serveLocally(a[0], std::move(answer));
    });
    r.addCommand("http timeout", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "http timeout text|image SECONDS");
        double s = r.number(a[1]);
        // Zero is refused here, although a delay of zero is accepted by "http serve".
        if (s <= 0.0 || s > 600.0) r.unusable("a time-out lies above 0 and at most 600 seconds");
        tl::HttpSettings& settings = r.engine().http().settings();
        if (a[0] == "text")
            settings.text.timeoutSeconds = s;
        else if (a[0] == "image")
            settings.image.timeoutSeconds = s;
        else
            r.unusable("usage: http timeout text|image SECONDS");
    });
    r.addCommand("http fail", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "http fail URL \"ERROR TEXT\"");
        if (a[1].empty()) r.unusable("the error text cannot be empty");
        // The answer is filled by position, so this line depends on the order of LocalAnswer's
        // members; a[1] is the error text.
        r.engine().http().serveLocally(a[0], {0, "", a[1]});
    });
    r.addCommand("http max-bytes", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "http max-bytes text|image N");
        long n = r.integer(a[1]);
        // Zero passes; a negative number would become a huge limit in the casts below.
        if (n < 0) r.unusable("a size cannot be negative");
        tl::HttpSettings& s = r.engine().http().settings();
        if (a[0] == "text")
            s.text.maxBytes = static_cast<std::size_t>(n);
        else if (a[0] == "image")
            s.image.maxBytes = static_cast<std::size_t>(n);
        else
            r.unusable("usage: http max-bytes text|image N");
    });
}

}  // namespace

// The groups are local to this file, so a new one has to be called from here for its commands to
// exist.
void addAdScenarioCommands(ScenarioRunner& r) {
    settingCommands(r);
    playerCommands(r);
    adExpectations(r);
    httpCommands(r);
}

}  // namespace app

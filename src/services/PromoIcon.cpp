/*
 * Start, a press and a feed entry that links to this very app all lead to fetchFeed, which hides
 * the icon, waits for the feed and hands its elements to ProcessGamesCount and then ProcessGames.
 * ProcessGames moves the shared pickGame on, copies the chosen entry's texts into the fields and
 * starts setThumb. The icon comes back into view there, once the thumbnail has fully arrived. The
 * fetches are polled once a frame from sequences, so the frame loop keeps running meanwhile.
 */
#include "services/PromoIcon.h"

#include <memory>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/app/log_text.h"
#include "platform/engine.h"
#include "platform/net/http_client.h"
#include "platform/net/xml_document.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"

namespace game {

namespace {

// An icon shows a small picture; a larger one is refused before it is decoded.
constexpr tl::ImageLimits kThumbnailLimits{1024, 1024 * 1024};

}  // namespace

// Starting at 0 makes the first processed feed choose id 1, since ProcessGames steps before it
// compares.
double PromoIcon::pickGame = 0;
const tl::StaticReset PromoIcon::staticsReset_{&PromoIcon::resetStatics};

void PromoIcon::resetStatics() {
    pickGame = 0;
}

// Trims both ends, takes one sign, then reads digits up to the end: " -12 " gives -12, while "",
// "+", "1 2" and "--3" give nullopt.
std::optional<std::int16_t> parseFeedId(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return std::nullopt;
    long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // 32768 itself has to pass here, because after a minus sign it becomes -32768, which fits;
        // without the sign the range check below refuses it.
        if (value > 32768) return std::nullopt;  // stops long digit runs from overflowing
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

void PromoIcon::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PromoIcon>(type)
        .field("promoText", &PromoIcon::promoText)
        .field("thumbURL", &PromoIcon::thumbURL)
        .field("link", &PromoIcon::link)
        .field("gameName", &PromoIcon::gameName)
        .field("crossPromoXMLUrlIOS", &PromoIcon::crossPromoXMLUrlIOS)
        .field("crossPromoXMLUrlWeb", &PromoIcon::crossPromoXMLUrlWeb)
        .field("crossPromoXMLUrlAndroid", &PromoIcon::crossPromoXMLUrlAndroid)
        .field("promoImage", &PromoIcon::promoImage)
        .field("countAds", &PromoIcon::countAds)
        .operation("goPromoGame", &PromoIcon::goPromoGame);
}

void PromoIcon::Start() {
    startSequence(fetchFeed());
}

// An object without a CanvasGroup is left as it is.
void PromoIcon::setIconAlpha(float alpha) {
    if (auto* group = gameObject().getComponent<tl::CanvasGroup>()) group->alpha = alpha;
}

// A platform other than android or ios gets the web feed.
std::string PromoIcon::feedAddress() const {
    std::string_view platform = tl::engine().app().platformKind();
    if (platform == "android") return crossPromoXMLUrlAndroid;
    if (platform == "ios") return crossPromoXMLUrlIOS;
    return crossPromoXMLUrlWeb;
}

tl::Sequence PromoIcon::fetchFeed() {
    // Hidden first, so a failed fetch, an unreadable feed or a feed without the chosen id leaves
    // no outdated icon on show.
    setIconAlpha(0.f);
    std::shared_ptr<tl::HttpFetch> fetch = tl::engine().http().fetchText(feedAddress());
    // At least one frame passes before the answer is read, even one that came at once, so
    // a feed that keeps sending the icon back here never holds up a frame.
    do {
        co_await tl::nextFrame();
    } while (!fetch->poll());
    if (!fetch->error().empty()) {
        tl::engine().log().write("ICON ERROR: " + tl::escapeForLog(fetch->error()));
        co_return;
    }
    std::string parseError;
    std::optional<tl::XmlDocument> feed = tl::XmlDocument::parse(fetch->text(), parseError);
    // Unlike a failed transfer, a feed that does not parse ends here without a log line.
    if (!feed) co_return;
    // The count goes first because ProcessGames wraps the rotation at countAds.
    if (!ProcessGamesCount(feed->select("games/count"))) co_return;
    ProcessGames(feed->select("games/game"));
}

// With several count elements the last one wins, and with none countAds keeps its earlier value
// and the result is still true. A bad id stops the processing, but values taken from elements
// before it stay.
bool PromoIcon::ProcessGamesCount(const std::vector<tl::XmlElement>& counts) {
    for (const tl::XmlElement& count : counts) {
        std::optional<std::string> id = count.attribute("id");
        if (!id) return false;
        std::optional<std::int16_t> value = parseFeedId(*id);
        if (!value) return false;
        countAds = *value;
    }
    return true;
}

bool PromoIcon::ProcessGames(const std::vector<tl::XmlElement>& games) {
    // With countAds 3 the ids run 1, 2, 3, 1. A count of 0 or less gives 1. The step is taken even
    // when the feed then turns out to have no game with that id.
    if (pickGame < countAds)
        pickGame += 1;
    else
        pickGame = 1;
    for (const tl::XmlElement& game : games) {
        std::optional<std::string> idText = game.attribute("id");
        if (!idText) return false;
        std::optional<std::int16_t> id = parseFeedId(*idText);
        if (!id) return false;
        // The scan goes on after a match, so a repeated id starts setThumb again and a bad id
        // further down still returns false, with the thumbnail already under way.
        if (*id != pickGame) continue;

        // In this order: a missing child stops the processing with the earlier ones set.
        tl::XmlElement text = game.child("promoText");
        if (!text) return false;
        promoText = text.innerText();
        tl::XmlElement thumb = game.child("thumbURL");
        if (!thumb) return false;
        thumbURL = thumb.innerText();
        tl::XmlElement address = game.child("Link");
        if (!address) return false;
        link = address.innerText();

        // The entry advertises the running app itself. pickGame has already moved on, so fetching
        // again tries the following id; returning at once keeps later entries from starting a
        // thumbnail as well.
        if (link.find(tl::engine().app().appIdentifier()) != std::string::npos) {
            tl::engine().log().write("ICON name matched");
            startSequence(fetchFeed());
            return true;
        }
        tl::engine().log().write("starting thumb setting : " + tl::escapeForLog(thumbURL));
        startSequence(setThumb());
    }
    return true;
}

tl::Sequence PromoIcon::setThumb() {
    // The earlier fetch is cancelled before its handle is replaced, as thumbFetch_ is what later
    // calls use to reach it.
    if (thumbFetch_) thumbFetch_->cancel();
    std::shared_ptr<tl::HttpFetch> fetch =
        tl::engine().http().fetchImage(thumbURL, kThumbnailLimits);
    thumbFetch_ = fetch;
    do {
        co_await tl::nextFrame();
    } while (!fetch->poll());
    // Another setThumb may have stored its own fetch during the wait; clearing the field then
    // would leave that one beyond the reach of a later cancel.
    if (thumbFetch_ == fetch) thumbFetch_.reset();
    // Anything short of complete leaves picture, name and alpha untouched.
    if (fetch->progress() != 1.0) co_return;
    promoImage->texture = fetch->texture();
    gameName->text = promoText;
    setIconAlpha(1.f);
}

void PromoIcon::goPromoGame() {
    tl::engine().app().openUrl(link);
    // Processing the feed again moves the rotation on, so another game can take the place of the
    // one just opened.
    startSequence(fetchFeed());
}

}  // namespace game

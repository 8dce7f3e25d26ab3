#pragma once
// The cross-promotion icon: fetches the feed of the maker's other games, shows the next
// game of a rotation that lasts the whole run (its thumbnail and promotion text), and opens
// the game's link when pressed.
//
// Feed:
//   <games>
//     <count id="3"/>
//     <game id="1"><promoText>..</promoText><thumbURL>..</thumbURL><Link>..</Link></game>
//   </games>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/statics.h"
#include "platform/scene/component.h"

namespace tl {
class ComponentType;
class Label;
class RawImage;
class CanvasGroup;
class XmlElement;
class HttpFetch;
}  // namespace tl

namespace game {

// A feed "id": a signed 16-bit decimal integer with optional white space around it and one
// optional leading sign; nullopt for anything else or a value out of range.
std::optional<std::int16_t> parseFeedId(std::string_view text);

class PromoIcon : public tl::Component {
public:
    static constexpr const char* kTypeName = "PromoIcon";
    static void describe(tl::ComponentType& type);

    std::string promoText;
    std::string thumbURL;
    std::string link;
    tl::Label* gameName = nullptr;  // editor-set
    std::string crossPromoXMLUrlIOS = "https://promo.timberline.example/Int_Feat_Apple.xml";
    std::string crossPromoXMLUrlWeb = "https://promo.timberline.example/Int_Feat_Google.xml";
    std::string crossPromoXMLUrlAndroid = "https://promo.timberline.example/Int_Feat_Google.xml";
    tl::RawImage* promoImage = nullptr;  // editor-set
    std::int32_t countAds = 3;

    // The id of the game to show; shared by every icon for the whole run.
    static double pickGame;

    void Start();

    // Each returns false when the feed is unusable and its processing stops.
    bool ProcessGamesCount(const std::vector<tl::XmlElement>& counts);
    bool ProcessGames(const std::vector<tl::XmlElement>& games);
    void goPromoGame();

private:
    tl::Sequence fetchFeed();
    tl::Sequence setThumb();
    void setIconAlpha(float alpha);
    std::string feedAddress() const;

    // The thumbnail fetch that may still show its picture; starting another one cancels it,
    // so a feed listing the chosen game many times holds one transfer and one picture.
    std::shared_ptr<tl::HttpFetch> thumbFetch_;

    static void resetStatics();
    static const tl::StaticReset staticsReset_;
};

}  // namespace game

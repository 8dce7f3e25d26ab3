#pragma once
// Stand-in for the second ad SDK: a splash ad and an exit ad.
//
// - It sets itself up at the first splash or exit-ad request, taking its application
//   identifier from the source the game installs, and keeps it for the rest of the run.
//   Without an identifier it shows nothing (and says so once).
// - The splash is shown at most once per run: every later request does nothing. A request
//   that gets no fill shows nothing and leaves the splash for a later request.
// - The exit ad: closing it without having clicked it quits the app; after a click the app
//   goes on.
#include <optional>
#include <string>

#include "platform/packages/ads/ad_stand_in.h"

namespace tl {

class SplashExitSdk : public AdStandIn {
public:
    // Where the application identifier comes from; nullopt when there is none.
    using AppIdSource = std::optional<std::string> (*)();
    // One source for the whole program (the game installs it at start-up).
    static void setAppIdSource(AppIdSource source);

    SplashExitSdk(AppServices& app, Log& log);

    void showSplash();
    void showExitAd();

    bool setUp() const { return setUp_; }
    const std::string& appId() const { return appId_; }
    bool splashShown() const { return splashShown_; }

protected:
    void closed(const ShownAd& ad, double shownFor) override;
    void clicked(const ShownAd& ad) override;

private:
    bool ensureSetUp();

    std::string appId_;
    bool setUp_ = false;
    bool warnedNoAppId_ = false;
    bool splashShown_ = false;
};

}  // namespace tl

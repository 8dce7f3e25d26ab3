/*
 * Puts sound and time back to normal when the menu starts, then serves the buttons, whose handlers
 * pass the request to a shared service. Apart from btn_Exit they play the click first, through the
 * source that Start creates. AdManager is looked up at each use and may be absent, in which case
 * the ad, link or rating step is skipped.
 */
#include "core/MainMenuUI.h"

#include "core/Preferences.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "services/AdManager.h"

namespace game {

void MainMenuUI::describe(tl::ComponentType& type) {
    tl::TypeBuilder<MainMenuUI>(type)
        .field("BtnClickClip", &MainMenuUI::BtnClickClip)
        .operation("PlaySound", &MainMenuUI::PlaySound)
        .operation("btn_Play", &MainMenuUI::btn_Play)
        .operation("btn_More_Fun", &MainMenuUI::btn_More_Fun)
        .operation("btn_rate_Now", &MainMenuUI::btn_rate_Now)
        .operation("btn_Settings", &MainMenuUI::btn_Settings)
        .operation("btn_Exit", &MainMenuUI::btn_Exit);
}

void MainMenuUI::Start() {
    srcBtnClick = gameObject().addComponent<tl::AudioSource>();
    // A finished level leaves the sound paused.
    tl::engine().audio().setPaused(false);
    tl::engine().clock().setTimeScale(1.0);
    Preferences& prefs = Preferences::Instance();
    // The default of 1 becomes 2 on the first visit. The setter also flushes the store, which puts
    // on disk a consent flag that was set without a flush.
    prefs.RateUs(prefs.RateUs() + 1);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void MainMenuUI::OnGUI() {
    // Requested on every OnGUI call, so a rule to show it only once has to live in AdManager.
    if (AdManager* ads = AdManager::Instance()) ads->ShowSplashAd();
}

void MainMenuUI::PlaySound() {
    // The source is null until Start has run; a press before that is silent.
    if (!srcBtnClick) return;
    srcBtnClick->clip = BtnClickClip;
    srcBtnClick->play();
}

void MainMenuUI::btn_Play() {
    PlaySound();
    tl::engine().scenes().loadScene("LevelSelection");
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    if (AdManager* ads = AdManager::Instance()) tl::engine().app().openUrl(ads->moreFun);
}

void MainMenuUI::btn_Settings() {
    PlaySound();
    tl::engine().app().openSettings();
}

// The back key: the exit ad, whose close without a click ends the game.
void MainMenuUI::btn_Exit() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowExitAd();
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    if (AdManager* ads = AdManager::Instance()) ads->RateUs();
}

}  // namespace game

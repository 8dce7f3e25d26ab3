/*
 * Awake publishes this object as Instance, through which level scripts report a win or a loss.
 * LevelComplete and GameOver latch isCompleted and isOver, so the first result decides the
 * outcome, and each starts a sequence that swaps panels, waits a second and asks for ads. The
 * button handlers work through the time scale and scene loads, with the chosen level kept in
 * Preferences between scenes.
 */
#include "core/GameManager.h"

#include "core/LevelManager.h"
#include "core/LevelStings.h"
#include "core/Preferences.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "services/AdManager.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

namespace {
const tl::StaticReset resetInstance([] { GameManager::Instance = nullptr; });

// Ads are optional: with no AdManager instance this and showBanner do nothing, and the panels work
// the same.
void showInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}
void showBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}
void setActive(tl::GameObject* o, bool active) {
    if (o) o->setActive(active);
}
}  // namespace

void GameManager::describe(tl::ComponentType& type) {
    tl::TypeBuilder<GameManager>(type)
        .field("pnLevelComplete", &GameManager::pnLevelComplete)
        .field("pnGamePlay", &GameManager::pnGamePlay)
        .field("pnGameOver", &GameManager::pnGameOver)
        .field("pnPause", &GameManager::pnPause)
        .field("nextButton", &GameManager::nextButton)
        .field("levelManager", &GameManager::levelManager)
        .field("isCompleted", &GameManager::isCompleted)
        .field("isOver", &GameManager::isOver)
        .operation("LevelComplete", &GameManager::LevelComplete)
        .operation("GameOver", &GameManager::GameOver)
        .operation("btn_pause", &GameManager::btn_pause)
        .operation("btn_resume", &GameManager::btn_resume)
        .operation("btn_Next", &GameManager::btn_Next)
        .operation("btn_Replay", &GameManager::btn_Replay)
        .operation("btn_MainMenu", &GameManager::btn_MainMenu)
        .operation("btn_Settings", &GameManager::btn_Settings);
}

void GameManager::Awake() {
    showInterstitial();
    Instance = this;
}

void GameManager::Start() {
    // The previous scene may have left both changed: btn_Replay and btn_Next load without
    // restoring the time scale, and waitlevelComplete pauses the audio.
    tl::engine().clock().setTimeScale(1.0);
    tl::engine().audio().setPaused(false);
    // A level manager already assigned is kept. If the search finds none either, levelCount gives
    // 0.
    if (!levelManager) levelManager = tl::engine().scenes().findComponent<LevelManager>();
}

void GameManager::OnDestroy() {
    // Tasks reach the session through Instance; once the scene is gone it must not point at
    // freed memory.
    if (Instance == this) Instance = nullptr;
}

std::int32_t GameManager::levelCount() const {
    return levelManager ? levelManager->levelCount() : 0;
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    tl::engine().log().write("Level Complete Fun");
    // A level already lost still records isCompleted, but plays no sound and shows no panel.
    // GameOver treats a level already won the same way.
    if (isOver) return;
    if (LevelStings* stings = gameObject().getComponent<LevelStings>()) stings->PlayComplete();
    startSequence(waitlevelComplete());
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    tl::engine().log().write("Game Over Fun");
    if (isCompleted) return;
    if (LevelStings* stings = gameObject().getComponent<LevelStings>()) stings->PlayFail();
    startSequence(waitGameOver());
}

tl::Sequence GameManager::waitlevelComplete() {
    tl::engine().log().write("Level Complete");
    Preferences& prefs = Preferences::Instance();
    const std::int32_t n = levelCount();
    // Only winning the newest unlocked level opens another. With 10 levels, Level 4 and
    // LevelUnlock 4 give 5; replaying level 2 changes nothing, and at 10 the unlock stops.
    if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < n)
        prefs.LevelUnlock(prefs.LevelUnlock() + 1);
    setActive(pnGamePlay, false);
    setActive(pnLevelComplete, true);
    // The last level has no successor, so the button goes. Without a level manager n is 0, which
    // hides it for any positive level too.
    if (prefs.Level() >= n) setActive(nextButton, false);
    co_await tl::seconds(1.0);
    showInterstitial();
    showBanner();
    tl::engine().audio().setPaused(true);
}

tl::Sequence GameManager::waitGameOver() {
    setActive(pnGameOver, true);
    setActive(pnGamePlay, false);
    co_await tl::seconds(1.0);
    showInterstitial();
    showBanner();
}

void GameManager::btn_pause() {
    tl::engine().clock().setTimeScale(0.0);
    setActive(pnGamePlay, false);
    setActive(pnPause, true);
    showInterstitial();
    showBanner();
}

void GameManager::btn_resume() {
    tl::engine().clock().setTimeScale(1.0);
    setActive(pnGamePlay, true);
    setActive(pnPause, false);
}

// The desktop's settings screen, over the pause panel; the game stays paused under it.
void GameManager::btn_Settings() {
    tl::engine().app().openSettings();
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance();
    // The stored level stops at the last one: 3 of 10 becomes 4, while 10 of 10 stays 10.
    if (prefs.Level() < levelCount()) prefs.Level(prefs.Level() + 1);
    tl::engine().scenes().loadScene("LoadingScene");
}

// Loads the same scene as btn_Next but leaves the stored level as it is.
void GameManager::btn_Replay() {
    tl::engine().scenes().loadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
    // Restored before the half-second wait of lateMenuGo begins, since btn_pause may have left the
    // scale at 0.
    tl::engine().clock().setTimeScale(1.0);
    startSequence(lateMenuGo());
}

tl::Sequence GameManager::lateMenuGo() {
    co_await tl::seconds(0.5);
    tl::engine().scenes().loadScene("MainMenu");
}

}  // namespace game

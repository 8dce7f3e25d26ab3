/*
 * Gives a plan its looks at the world and takes the inputs back when it ends. playSessions sits on
 * top of lookAndAct: it swaps plans when the GameManager instance changes, stops at the first
 * outcome, then looks as usual. A plan that is replaced or cut short goes through stop.
 */
#include "bot/autoplayer.h"

#include <string>
#include "bot/level_plans.h"
#include "core/GameManager.h"
#include "core/Preferences.h"

#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace bot {

Autoplayer::~Autoplayer() {
    stop();
}

void Autoplayer::follow(Steps steps) {
    // The old plan is stopped while still in plan_, so that its current step can let go before it
    // is overwritten.
    stop();
    haveLooked_ = false;
    plan_ = Plan(std::move(steps));
}

bool Autoplayer::followLevelPlan() {
    Steps steps = levelPlan(game::Preferences::Instance().Level());
    if (steps.empty()) return false;
    follow(std::move(steps));
    return true;
}

void Autoplayer::lookAndAct() {
    const double now = engine_.clock().time();
    BotView view{engine_, hands_, now, haveLooked_ ? now - lastTime_ : 0.0};
    haveLooked_ = true;
    lastTime_ = now;
    if (plan_.state() != Plan::State::Running) return;
    if (plan_.tick(view) != Plan::State::Running) hands_.releaseAll();
}

void Autoplayer::playSessions() {
    const game::GameManager* session = game::GameManager::Instance;
    if (session != session_) {
        session_ = session;
        sessionEnded_ = false;
        stop();
        if (session && !followLevelPlan())
            engine_.log().write("bot: no plan for level " +
                                std::to_string(game::Preferences::Instance().Level()));
    }
    if (session && !sessionEnded_ && outcome() != Outcome::None) {
        sessionEnded_ = true;
        stop();
    }
    lookAndAct();
}

void Autoplayer::stop() {
    BotView view{engine_, hands_, engine_.clock().time(), 0.0};
    // The step's own finish runs first; releaseAll then picks up the axes and buttons still in
    // use.
    plan_.abandon(view);
    hands_.releaseAll();
}

Autoplayer::Outcome Autoplayer::outcome() {
    const game::GameManager* session = game::GameManager::Instance;
    if (!session) return Outcome::None;
    if (session->isCompleted) return Outcome::Won;
    if (session->isOver) return Outcome::Lost;
    return Outcome::None;
}

}  // namespace bot

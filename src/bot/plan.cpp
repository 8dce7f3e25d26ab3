/*
 * Runs steps in order, one tick per look, and stops at the first that fails or runs out of time.
 * tick starts a step at its first look and hands its end to endStep, which releases and logs;
 * abandon ends a step without a log line. Once the state leaves Running, further ticks change
 * nothing.
 */
#include "bot/plan.h"

#include <cstdio>

#include "platform/app/log.h"
#include "platform/engine.h"

namespace bot {

namespace {
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}
}  // namespace

std::string Plan::currentName() const {
    return current_ < steps_.size() ? steps_[current_].name : std::string();
}

void Plan::endStep(BotView& view, const char* how) {
    Step& step = steps_[current_];
    if (step.finish) step.finish(view);
    std::string line =
        "bot: " + step.name + " " + how + " " + seconds(view.time - stepStart_) + " s";
    // report runs after finish, so a finish must not clear the values its report prints.
    if (step.report) {
        std::string r = step.report();
        if (!r.empty()) line += ", " + r;
    }
    view.engine.log().write(line);
    started_ = false;
}

Plan::State Plan::tick(BotView& view) {
    if (state_ != State::Running) return state_;
    // A plan without steps is done at its first tick.
    if (current_ >= steps_.size()) return state_ = State::Done;
    Step& step = steps_[current_];
    if (!started_) {
        started_ = true;
        stepStart_ = view.time;
    }
    switch (step.tick(view)) {
        case StepState::Done:
            // The next step starts at the next look, with the inputs this one left.
            endStep(view, "done in");
            ++current_;
            break;
        case StepState::Failed:
            endStep(view, "failed after");
            state_ = State::Failed;
            break;
        case StepState::Running:
            // Checked only after the tick, so a step that finishes on a late look still counts as
            // done.
            if (view.time - stepStart_ > step.timeout) {
                endStep(view, "timed out after");
                state_ = State::Failed;
            }
            break;
    }
    return state_;
}

void Plan::abandon(BotView& view) {
    // A step that has not had its first look holds nothing, so its finish is skipped.
    if (state_ == State::Running && started_ && current_ < steps_.size()) {
        Step& step = steps_[current_];
        if (step.finish) step.finish(view);
        started_ = false;
    }
    if (state_ == State::Running) state_ = State::Stopped;
}

}  // namespace bot

/*
 * Counts tagged colliders entering the trigger and, at the fourth, starts a delayed level
 * completion.
 */
#include "tasks/AxeCutTreeScript.h"

#include <string>

#include "core/GameManager.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void AxeCutTreeScript::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("CuttedTreeTrunk")) return;
    ++Count;
    tl::engine().log().write(std::to_string(Count));
    // Testing for equality keeps a fifth or later trunk from starting a second completion.
    if (Count == 4) startSequence(CutTreeGameComplete());
}

tl::Sequence AxeCutTreeScript::CutTreeGameComplete() {
    co_await tl::seconds(7.0);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game

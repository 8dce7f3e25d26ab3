/*
 * Sets up the level buttons once from the stored unlock count, and turns a press into a stored
 * level number followed by a scene change. The chosen number travels through Preferences, because
 * the scene load carries only a name.
 */
#include "core/LevelSelection.h"

#include "core/Preferences.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"

namespace game {

void LevelSelection::describe(tl::ComponentType& type) {
    tl::TypeBuilder<LevelSelection>(type)
        .field("levels", &LevelSelection::levels)
        .field("lockSprite", &LevelSelection::lockSprite)
        .field("multipleLocks", &LevelSelection::multipleLocks)
        .field("multipleLockSprite", &LevelSelection::multipleLockSprite)
        .operation("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .operation("btn_back", &LevelSelection::btn_back);
}

void LevelSelection::Start() {
    tl::engine().clock().setTimeScale(1.0);
    const std::int32_t unlocked = Preferences::Instance().LevelUnlock();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        tl::Button* button = levels[i];
        if (!button) continue;
        tl::Transform* lock = button->transform().find("lock");
        // Index i stands for level i + 1, so with 3 levels unlocked, indices 0 to 2 are open and
        // index 3 is the first locked one. The cast keeps the comparison signed: a count of 0
        // gives -1 and locks every button.
        if (static_cast<std::int32_t>(i) > unlocked - 1) {
            button->setEnabled(false);
            tl::Image* image = lock ? lock->gameObject().getComponent<tl::Image>() : nullptr;
            if (!image) continue;
            // A level without its own entry in multipleLockSprite falls back to the shared
            // lockSprite.
            if (multipleLocks && i < multipleLockSprite.size())
                image->sprite = multipleLockSprite[i];
            else
                image->sprite = lockSprite;
        } else {
            button->setEnabled(true);
            if (lock) lock->gameObject().setActive(false);
        }
    }
}

void LevelSelection::btnSelectLevel(std::int32_t levelNum) {
    // Stored before the scene change, since LevelManager reads it back when it starts. Levels
    // count from 1 here; LevelManager subtracts 1 to index.
    Preferences::Instance().Level(levelNum);
    tl::engine().scenes().loadScene("LoadingScene");
}

void LevelSelection::btn_back() {
    tl::engine().scenes().loadScene("MainMenu");
}

}  // namespace game

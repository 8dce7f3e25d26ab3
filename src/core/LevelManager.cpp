/*
 * Settles the level number once at scene start, from the test setting or the stored progress, then
 * uses that number less one as the index into both the spawn list and the level list. The player
 * is moved before the level root is switched on, so the level comes alive with the player already
 * placed.
 */
#include "core/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/Preferences.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void LevelManager::describe(tl::ComponentType& type) {
    tl::TypeBuilder<LevelManager>(type)
        .field("Levels", &LevelManager::Levels)
        .field("Player", &LevelManager::Player)
        .field("respawnPlayer", &LevelManager::respawnPlayer)
        .field("playerSpawns", &LevelManager::playerSpawns)
        .field("curLevel", &LevelManager::curLevel)
        .field("testLevel", &LevelManager::testLevel)
        .field("testLevelNum", &LevelManager::testLevelNum);
}

void LevelManager::Start() {
    Preferences& prefs = Preferences::Instance();
    const std::int32_t n = levelCount();
    // Has to come before the clamps: std::clamp with a lower bound of 1 and an upper bound of 0 is
    // undefined.
    if (n == 0) {
        tl::engine().log().warn("LevelManager has no levels; nothing to play");
        return;
    }
    // A test run overwrites the stored level too. With 5 levels, a testLevelNum of 9 plays and
    // stores level 5.
    if (testLevel) {
        curLevel = std::clamp(testLevelNum, 1, n);
        prefs.Level(curLevel);
    } else {
        curLevel = prefs.Level();
        // A stored level outside 1..N (the game had more levels once) would index past the
        // level list; play the nearest level that exists and keep that in the store.
        if (curLevel < 1 || curLevel > n) {
            curLevel = std::clamp(curLevel, 1, n);
            prefs.Level(curLevel);
        }
    }
    const auto index = static_cast<std::size_t>(curLevel - 1);
    // A spawn is optional for each level: a short list or a null entry leaves the player where it
    // stands.
    if (Player && respawnPlayer && index < playerSpawns.size() && playerSpawns[index]) {
        tl::Transform& spawn = playerSpawns[index]->transform();
        Player->transform().setPosition(spawn.position());
        Player->transform().setRotation(spawn.rotation());
    }
    if (tl::GameObject* root = Levels[index]) root->setActive(true);
    tl::engine().log().write("level " + std::to_string(prefs.Level()));
}

}  // namespace game

#pragma once
// Starting the game in an engine: the game's components, the build order, the first scene.
namespace tl {
class ComponentRegistry;
class Engine;
}  // namespace tl

namespace app {

// Every game folder's component types, under the names scene files use.
void registerGameComponents(tl::ComponentRegistry& registry);

// Registers the game's component types and reads the build order (a bad one is logged).
void prepareGame(tl::Engine& engine);

// prepareGame, then loads the first scene of the build order at once. On failure says why
// on stderr and returns false.
bool startFirstScene(tl::Engine& engine);

// prepareGame, then loads the gameplay scene at once to play `level` (stored as the level
// being played; 0 plays the stored one). On failure says why on stderr and returns false.
bool startGameplay(tl::Engine& engine, int level);

}  // namespace app

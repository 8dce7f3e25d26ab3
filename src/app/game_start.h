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

}  // namespace app

#pragma once
namespace app {

class ScenarioRunner;

// Commands for physics, vehicles, animators, cameras and touch controls
// (docs/scenarios.md, "Physics, vehicles and animation").
void addPhysicsScenarioCommands(ScenarioRunner& runner);

}  // namespace app

#pragma once
namespace app {

class ScenarioRunner;

// The runner's own commands (flow, input, state, expectations).
void addScenarioCommands(ScenarioRunner& runner);

}  // namespace app

#pragma once
namespace app {

class ScenarioRunner;

// Commands for the ad SDK stand-ins and for answering web addresses locally.
void addAdScenarioCommands(ScenarioRunner& runner);

}  // namespace app

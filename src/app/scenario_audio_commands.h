#pragma once
namespace app {

class ScenarioRunner;

// Expectations on what the game plays (docs/scenarios.md, "Sound").
void addAudioScenarioCommands(ScenarioRunner& runner);

}  // namespace app

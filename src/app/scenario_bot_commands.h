#pragma once
namespace app {

class ScenarioRunner;

// The bot's commands: `autoplay SECONDS` and the single steps `bot drive|walk|joint|hook`
// (docs/scenarios.md, "The bot").
void addBotScenarioCommands(ScenarioRunner& runner);

}  // namespace app

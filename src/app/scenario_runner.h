#pragma once
// Drives the game headless the way a player does, from a scenario file (docs/scenarios.md).
//
// Exit status: 0 when every expectation holds; 1 at the first failed one, printing
// "FILE:LINE: expected ..., got ..."; 2 for an unusable scenario ("FILE:LINE: ...").
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario_script.h"

namespace tl {
class Engine;
class GameObject;
class Component;
}  // namespace tl

namespace app {

struct ScenarioOptions {
    std::filesystem::path dataDir;
    std::filesystem::path scenesDir;  // empty: the build's scenes/
};

// Frames one command may run ("frames", "wait"): more is a mistake, not a test.
inline constexpr long kMaxFramesPerCommand = 1'000'000;
// Larger scenario files, and larger files that a scenario names, are refused unread.
inline constexpr std::size_t kMaxScenarioFileBytes = 4u << 20;
inline constexpr std::size_t kMaxNamedFileBytes = 16u << 20;

class ScenarioRunner {
public:
    using Args = std::vector<std::string>;  // the words after the command name
    using Handler = std::function<void(ScenarioRunner&, const Args&)>;

    explicit ScenarioRunner(ScenarioOptions options);
    ~ScenarioRunner();

    int runFile(const std::filesystem::path& file);
    int runText(const std::string& text, const std::string& fileName);

    // Commands by name; several words make one name ("expect log", "prefs set"). The runner
    // matches the longest name that the line starts with.
    void addCommand(const std::string& name, Handler handler);

    // For command handlers.
    tl::Engine& engine() { return *engine_; }
    void runFrames(long count);
    double frameTime() const { return frameTime_; }
    void setFrameTime(double seconds);
    // The object at PATH among the loaded scenes; an unusable-scenario stop when absent.
    tl::GameObject& object(const std::string& path);
    tl::GameObject* findObject(const std::string& path, std::string* error = nullptr);
    tl::Component& component(const std::string& path, const std::string& typeName);
    // Stops the run: an expectation that does not hold (1) or an unusable line (2).
    [[noreturn]] void fail(const std::string& expected, const std::string& got);
    [[noreturn]] void unusable(const std::string& what);
    double number(const std::string& word);
    // A number that is 0 or more: the allowed difference of an expectation.
    double tolerance(const std::string& word);
    long integer(const std::string& word);
    // The contents of a file the scenario names (relative to its directory), up to
    // kMaxNamedFileBytes; an unusable-scenario stop when it cannot be read.
    std::string readNamedFile(const std::string& name);
    bool boolean(const std::string& word);
    void needArgs(const Args& args, std::size_t min, std::size_t max, const char* usage);
    const std::filesystem::path& scenarioDir() const { return scenarioDir_; }

private:
    void addBuiltInCommands();
    int execute(const ScenarioScript& script);

    ScenarioOptions options_;
    std::unique_ptr<tl::Engine> engine_;
    std::map<std::string, Handler> commands_;
    double frameTime_ = 1.0 / 60.0;
    std::filesystem::path scenarioDir_;
    std::string file_;
    int line_ = 0;
};

}  // namespace app

/*
 * Runs a scenario against an engine and turns the outcome into an exit status. runFile() reads the
 * file and remembers its directory, runText() parses the complete script before anything runs, and
 * execute() hands each line to the handler registered for its name. Handlers call back into the
 * runner to step frames, find objects and parse words; fail() and unusable() throw a ScenarioStop,
 * which execute() catches, prints and returns as the status. The engine and the frame time carry
 * over from line to line.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/game_start.h"
#include "app/scenario_commands.h"
#include "platform/app/app_services.h"
#include "platform/app/file_read.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/net/http_client.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace app {

namespace {

// Carries the exit status and message from fail() or unusable() up to execute(). It does not
// derive from std::exception, so the catch blocks in number() and integer() cannot swallow it.
struct ScenarioStop {
    int code;
    std::string message;
};

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioOptions options) : options_(std::move(options)) {
    tl::EngineOptions eo;
    // Read from options_, since the parameter has been moved from.
    eo.dataDir = options_.dataDir;
    eo.scenesDir = options_.scenesDir;
    engine_ = std::make_unique<tl::Engine>(eo);
    prepareGame(*engine_);
    tl::Engine* engine = engine_.get();
    engine_->http().setLocalClock([engine] { return engine->clock().unscaledTime(); });
    addBuiltInCommands();
}

ScenarioRunner::~ScenarioRunner() {
    // Done in the destructor body, while commands_ and the other members still exist; they are
    // destroyed afterwards.
    if (engine_) engine_->shutdown();
}

void ScenarioRunner::addCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

void ScenarioRunner::addBuiltInCommands() {
    addScenarioCommands(*this);
}

int ScenarioRunner::runFile(const std::filesystem::path& file) {
    std::string text, error;
    if (!tl::readWholeFile(file, kMaxScenarioFileBytes, text, error)) {
        std::printf("%s: %s\n", file.string().c_str(), error.c_str());
        return 2;
    }
    // Set before runText(), because readNamedFile() resolves names against it during the run.
    scenarioDir_ = file.parent_path();
    return runText(text, file.string());
}

int ScenarioRunner::runText(const std::string& text, const std::string& fileName) {
    file_ = fileName;
    ScenarioScript script;
    if (auto error = readScenarioScript(text, fileName, script)) {
        std::printf("%s\n", error->c_str());
        return 2;
    }
    // A scenario without a command checks nothing; passing it would hide a wrong path.
    if (script.lines.empty()) {
        std::printf("%s: the scenario has no commands\n", fileName.c_str());
        return 2;
    }
    return execute(script);
}

int ScenarioRunner::execute(const ScenarioScript& script) {
    for (const ScenarioLine& line : script.lines) {
        line_ = line.number;
        // Longest command name the line starts with: "expect log-count" before "expect".
        const Handler* handler = nullptr;
        std::size_t used = 0;
        std::string name;
        // Tries one, two, then three words and lets a longer match replace a shorter one. For
        // "expect ray 0 ..." the name "expect ray" matches at n = 2 and "expect ray 0" does not,
        // so used stays 2 and the arguments start at "0". A command name of four words would never
        // be found.
        for (std::size_t n = 1; n <= line.words.size() && n <= 3; ++n) {
            if (n > 1) name += ' ';
            name += line.words[n - 1];
            auto it = commands_.find(name);
            if (it != commands_.end()) {
                handler = &it->second;
                used = n;
            }
        }
        try {
            // words[0] exists because readScenarioScript() drops lines without words.
            if (!handler) unusable("unknown command \"" + line.words[0] + "\"");
            Args args(line.words.begin() + static_cast<std::ptrdiff_t>(used), line.words.end());
            (*handler)(*this, args);
        } catch (const ScenarioStop& stop) {
            std::fflush(stdout);
            std::printf("%s:%d: %s\n", script.file.c_str(), line.number, stop.message.c_str());
            std::fflush(stdout);
            return stop.code;
        }
    }
    return 0;
}

// A quit request during one frame skips the rest without an error, and the script goes on with its
// next line. A count of 0 or less runs nothing.
void ScenarioRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        // The app's main loop ends once it has been asked to quit.
        if (engine_->app().quitRequested()) return;
        engine_->runFrame(frameTime_);
    }
}

void ScenarioRunner::setFrameTime(double seconds) {
    frameTime_ = seconds;
}

tl::GameObject* ScenarioRunner::findObject(const std::string& path, std::string* error) {
    return tl::findObjectByPath(path, engine_->scenes().loadedRoots(), error);
}

tl::GameObject& ScenarioRunner::object(const std::string& path) {
    std::string error;
    tl::GameObject* o = findObject(path, &error);
    if (!o) unusable(error);
    return *o;
}

tl::Component& ScenarioRunner::component(const std::string& path, const std::string& typeName) {
    tl::GameObject& o = object(path);
    const tl::ComponentType* type = engine_->registry().find(typeName);
    if (!type) unusable("unknown component type \"" + typeName + "\"");
    tl::Component* c = o.getComponent(*type);
    if (!c) unusable("no " + typeName + " on " + path);
    return *c;
}

void ScenarioRunner::fail(const std::string& expected, const std::string& got) {
    throw ScenarioStop{1, "expected " + expected + ", got " + got};
}

void ScenarioRunner::unusable(const std::string& what) {
    throw ScenarioStop{2, what};
}

double ScenarioRunner::number(const std::string& word) {
    try {
        std::size_t used = 0;
        double v = std::stod(word, &used);
        // stod stops at the first character it cannot use: "1.5x" gives used = 3 against a size of
        // 4 and is refused. "inf" and "nan" parse but are not finite; empty or out-of-range words
        // throw and end at the same message.
        if (used == word.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    unusable("\"" + word + "\" is not a number");
}

double ScenarioRunner::tolerance(const std::string& word) {
    double v = number(word);
    if (v < 0.0) unusable("a tolerance cannot be negative, not " + word);
    return v;
}

std::string ScenarioRunner::readNamedFile(const std::string& name) {
    const std::filesystem::path file = scenarioDir_ / name;
    std::string text, error;
    if (!tl::readWholeFile(file, kMaxNamedFileBytes, text, error))
        unusable(file.string() + ": " + error);
    return text;
}

long ScenarioRunner::integer(const std::string& word) {
    try {
        std::size_t used = 0;
        long v = std::stol(word, &used);
        // "12.5" gives used = 2 against a size of 4, so it is refused and not cut to 12.
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    unusable("\"" + word + "\" is not an integer");
}

bool ScenarioRunner::boolean(const std::string& word) {
    if (word == "true") return true;
    if (word == "false") return false;
    unusable("\"" + word + "\" is not true or false");
}

void ScenarioRunner::needArgs(const Args& args, std::size_t min, std::size_t max,
                              const char* usage) {
    if (args.size() < min || args.size() > max) unusable(std::string("usage: ") + usage);
}

}  // namespace app

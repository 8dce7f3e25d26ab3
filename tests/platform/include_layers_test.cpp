// Every #include under src/ keeps to the layers: the engine never includes the game or the
// app, and a folder of the engine includes only its own files and lower layers. The same
// table is in docs/architecture.md (Layers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The engine's layers, lowest first. "engine_services.h" is the engine's face: it names the
// services and includes no engine header, so every layer may include it. "engine" is the
// rest of src/platform/'s own files: building the engine, its frame, its component list.
// clang-format off
const std::vector<std::vector<std::string>> kLayers = {
    {"math"},
    {"app", "image"},
    {"time", "input", "store", "net"},
    {"sequence"},
    {"scene"},
    {"tween", "ui", "audio", "physics", "anim", "camera"},
    {"packages"},
    {"engine"},
    {"desktop"},
};
// clang-format on

const std::vector<std::string> kGameFolders = {"core", "vehicles", "tasks", "ui", "services"};

// The game's folders in the same way, lowest first: the ad and promotion services know no
// game; the session, the level setup and its cameras stand on them; the machines and the
// presentation on the session; the level tasks on all of these.
// clang-format off
const std::vector<std::vector<std::string>> kGameLayers = {
    {"services"},
    {"core"},
    {"vehicles", "ui"},
    {"tasks"},
};
// clang-format on

int gameLayerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kGameLayers.size(); ++i)
        if (std::find(kGameLayers[i].begin(), kGameLayers[i].end(), folder) != kGameLayers[i].end())
            return static_cast<int>(i);
    return -1;
}

// Where a path under src/ belongs: "platform/<folder>", "platform/engine_services.h",
// "platform/engine", a game folder or "app".
std::string placeOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return path;
    const std::string top = path.substr(0, slash);
    if (top != "platform") return top;
    const std::string rest = path.substr(slash + 1);
    if (rest == "engine_services.h") return "platform/engine_services.h";
    const auto next = rest.find('/');
    return next == std::string::npos ? "platform/engine" : "platform/" + rest.substr(0, next);
}

int layerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (std::find(kLayers[i].begin(), kLayers[i].end(), folder) != kLayers[i].end())
            return static_cast<int>(i);
    return -1;
}

bool isGame(const std::string& place) {
    return std::find(kGameFolders.begin(), kGameFolders.end(), place) != kGameFolders.end();
}

// Why a file at `from` may not include `to` (both paths under src/), or "" when it may.
std::string violation(const std::string& from, const std::string& to) {
    const std::string a = placeOf(from), b = placeOf(to);
    if (a == b) return "";
    const bool aEngine = a.rfind("platform/", 0) == 0, bEngine = b.rfind("platform/", 0) == 0;
    if (aEngine && !bEngine) return "the engine includes " + b;
    if (isGame(a) && b == "app") return "the game includes the app";
    // The bot plays the game from above it, as a player would: the game never knows it.
    if (isGame(a) && b == "bot") return "the game includes the bot";
    if (a == "bot" && b == "app") return "the bot includes the app";
    if (isGame(a) && isGame(b)) {
        const int la = gameLayerOf(a), lb = gameLayerOf(b);
        if (la > lb) return "";
        return a + (la == lb ? " includes " : " includes the higher ") + b;
    }
    if (!aEngine) return "";
    if (a == "platform/engine_services.h") return "the engine's face includes " + b;
    if (b == "platform/engine_services.h") return "";
    const std::string fa = a.substr(9), fb = b.substr(9);
    const int la = layerOf(fa), lb = layerOf(fb);
    if (la < 0) return fa + " is on no layer";
    if (lb < 0) return fb + " is on no layer";
    if (la > lb) return "";
    return fa + (la == lb ? " includes " : " includes the higher ") + fb;
}

TEST(IncludeLayers, TheRulesRefuseWhatRunsTheWrongWay) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"platform/scene/world.cpp", "platform/scene/world.h", true},
        {"platform/ui/widgets.h", "platform/scene/component.h", true},
        {"platform/packages/minimap.cpp", "platform/ui/widgets.h", true},
        {"platform/physics/collider.cpp", "platform/engine_services.h", true},
        {"platform/engine.cpp", "platform/packages/touch_controls.h", true},
        {"platform/desktop/desktop_front_end.cpp", "platform/engine.h", true},
        {"platform/desktop/ui_focus.cpp", "platform/engine_components.h", true},
        {"platform/tween/tween_system.h", "platform/scene/destroy_listener.h", true},
        {"core/GameManager.cpp", "platform/scene/world.h", true},
        {"app/game_start.cpp", "core/core_components.h", true},
        {"platform/scene/game_object.h", "platform/ui/widgets.h", false},
        {"platform/scene/field_codec.cpp", "platform/packages/minimap.h", false},
        {"platform/ui/widgets.h", "platform/audio/audio.h", false},
        {"platform/scene/world.cpp", "platform/tween/tween_system.h", false},
        {"platform/packages/minimap.cpp", "platform/desktop/ui_focus.h", false},
        {"platform/engine_services.h", "platform/scene/world.h", false},
        {"platform/physics/collider.cpp", "platform/engine.h", false},
        {"platform/physics/collider.cpp", "platform/engine_components.h", false},
        {"platform/camera/camera.h", "core/LevelHandler.h", false},
        {"platform/newfolder/thing.h", "platform/math/space.h", false},
        {"services/AdManager.cpp", "app/game_start.h", false},
        {"bot/autoplayer.cpp", "core/GameManager.h", true},
        {"app/desktop_app.cpp", "bot/autoplayer.h", true},
        {"vehicles/CarControls.cpp", "bot/player_hands.h", false},
        {"bot/plan.cpp", "app/scenario_runner.h", false},
        {"tasks/PickTrunFork.cpp", "vehicles/PalletJack.h", true},
        {"vehicles/WoodCutter.cpp", "core/GameManager.h", true},
        {"core/GameManager.cpp", "services/AdManager.h", true},
        {"core/LevelHandler.cpp", "vehicles/HumanController.h", false},
        {"vehicles/CarControls.cpp", "ui/MissionUI.h", false},
        {"services/AdManager.cpp", "core/GameManager.h", false},
        {"ui/TimerScript.cpp", "tasks/CutTree.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(violation(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeLayers, EveryIncludeUnderSrcKeepsToTheLayers) {
    const fs::path src = TIMBERLINE_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    int seen = 0;
    std::vector<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            ++seen;
            std::string to = m[1];
            // A bare name is beside the including file.
            if (to.find('/') == std::string::npos)
                to = fs::path(from).parent_path().append(to).generic_string();
            const std::string why = violation(from, to);
            if (!why.empty())
                wrong.push_back("src/" + from + ":" + std::to_string(number) + ": " + why + " (" +
                                m[1].str() + ")");
        }
    }
    EXPECT_GT(seen, 500) << "too few includes found under " << src;
    std::string all;
    for (const std::string& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

}  // namespace

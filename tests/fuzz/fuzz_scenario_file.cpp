// Scenario files: any text is read into lines of words or refused with FILE:LINE.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ScenarioScript script;
    if (auto error = app::readScenarioScript(text, "fuzz.scenario", script)) {
        if (error->rfind("fuzz.scenario:", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const app::ScenarioLine& line : script.lines)
        if (line.words.empty() || line.number <= 0) __builtin_trap();
    return 0;
}

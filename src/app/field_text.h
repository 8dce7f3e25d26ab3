#pragma once
// Field values written as scenario words, in scene-file syntax.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tl {
class Component;
}

namespace app {

class ScenarioRunner;

// Sets the field from the words after its name; returns an error text on failure.
std::optional<std::string> setFieldFromWords(ScenarioRunner& runner, tl::Component& component,
                                             const std::string& field,
                                             const std::vector<std::string>& words);

// Compares the field with "VALUE [TOL]"; nullopt when it matches, else (expected, got).
std::optional<std::pair<std::string, std::string>> compareFieldWithWords(
    ScenarioRunner& runner, tl::Component& component, const std::string& field,
    const std::vector<std::string>& words);

}  // namespace app

#pragma once
// Reading scenario files: one command a line, `#` starts a comment, words split on blanks,
// "double-quoted" words may hold blanks with \" and \\ as escapes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScenarioLine {
    int number = 0;  // 1-based line in the file
    std::vector<std::string> words;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioLine> lines;  // blank and comment-only lines left out
};

// Splits one line into words. Returns an error text for an unterminated quote or a bad
// escape.
std::optional<std::string> splitScenarioLine(std::string_view line,
                                             std::vector<std::string>& words);

// Reads a whole script; on an error returns it as "FILE:LINE: what".
std::optional<std::string> readScenarioScript(const std::string& text, const std::string& file,
                                              ScenarioScript& out);

}  // namespace app

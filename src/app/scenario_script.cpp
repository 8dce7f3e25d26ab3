/*
 * Turns scenario text into numbered lists of words. readScenarioScript() cuts the text into lines
 * and passes each to splitScenarioLine(), a scanner whose index only moves forward. The first
 * error ends the reading, and lines without words are dropped.
 */
#include "app/scenario_script.h"

#include <sstream>

namespace app {

std::optional<std::string> splitScenarioLine(std::string_view line,
                                             std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // '\r' counts as a blank because getline leaves it at the end of each line of a CRLF file.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a#b stays one word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size()) return "a backslash ends the line inside a quoted word";
                    char e = line[i++];
                    if (e != '"' && e != '\\')
                        return std::string("unknown escape \\") + e + " (only \\\" and \\\\)";
                    word += e;
                } else {
                    word += d;
                }
            }
            if (!closed) return "a quoted word is not closed";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // An empty pair of quotes gets here too and gives an empty word. "a"b gives two words, as
        // no blank is needed after the closing quote.
        words.push_back(std::move(word));
    }
    return std::nullopt;
}

std::optional<std::string> readScenarioScript(const std::string& text, const std::string& file,
                                              ScenarioScript& out) {
    out.file = file;
    out.lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are dropped, so numbers match the file.
        ++number;
        ScenarioLine line;
        line.number = number;
        if (auto error = splitScenarioLine(raw, line.words))
            return file + ":" + std::to_string(number) + ": " + *error;
        if (!line.words.empty()) out.lines.push_back(std::move(line));
    }
    return std::nullopt;
}

}  // namespace app

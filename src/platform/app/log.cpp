/*
 * Stores each line in memory first and then, while echo is on, prints it, so the capture is the
 * same with echo off.
 */
#include "platform/app/log.h"

#include <algorithm>
#include <cstdio>

namespace tl {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void Log::warn(std::string_view line) {
    std::string text = "warning: ";
    text += line;
    lines_.push_back(text);
    if (echo_) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Matches whole lines, so a warning is found only when its "warning: " prefix is included. The
// mark cannot pass the end, since lines are only ever appended.
bool Log::containsSinceMark(std::string_view line) const {
    return std::find(lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end(), line) !=
           lines_.end();
}

std::size_t Log::countSinceMark(std::string_view line) const {
    return static_cast<std::size_t>(
        std::count(lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end(), line));
}

}  // namespace tl

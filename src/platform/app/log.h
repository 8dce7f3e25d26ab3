#pragma once
// The debug log: plain lines to stdout and to an in-memory capture that tests read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Log {
public:
    void write(std::string_view line);
    // Warnings are engine messages, not game behaviour; they go to stderr and the capture.
    void warn(std::string_view line);

    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines since the last mark.
    std::size_t markIndex() const { return mark_; }
    void mark() { mark_ = lines_.size(); }
    bool containsSinceMark(std::string_view line) const;
    std::size_t countSinceMark(std::string_view line) const;

private:
    std::vector<std::string> lines_;
    std::size_t mark_ = 0;
    bool echo_ = true;
};

}  // namespace tl

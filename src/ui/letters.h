#pragma once
// The letters of a UTF-8 text in order: each a whole character (one code point with its
// continuation bytes), so a half-typed text never ends in a broken byte sequence.
#include <cstddef>
#include <string_view>

namespace game {

class Letters {
public:
    explicit Letters(std::string_view text) : text_(text) {}

    class Iterator {
    public:
        Iterator(std::string_view text, std::size_t at) : text_(text), at_(at) {}
        std::string_view operator*() const { return text_.substr(at_, length()); }
        Iterator& operator++() {
            at_ += length();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

    private:
        std::size_t length() const {
            std::size_t end = at_ + 1;
            while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
                ++end;
            return end - at_;
        }
        std::string_view text_;
        std::size_t at_;
    };

    Iterator begin() const { return {text_, 0}; }
    Iterator end() const { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

}  // namespace game

// Remote text on its way into the log: one line, valid UTF-8, nothing for a terminal to obey.
#include "platform/app/log_text.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeForLog, KeepsTextAndEscapesEverythingElse) {
    // The nul case passes its length, 8, or the string would end at the zero byte. A backslash is
    // doubled so that real text cannot pass for an escape. Malformed UTF-8 is escaped byte by
    // byte: c0 af is a two-byte form of "/", and f4 90 80 80 would be U+110000, one past the last
    // code point.
    const std::pair<std::string, std::string> cases[] = {
        {"https://promo.example/t1.png", "https://promo.example/t1.png"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"Bj\xc3\xb6rk \xe2\x82\xac \xf0\x9f\x8c\xb2",
         "Bj\xc3\xb6rk \xe2\x82\xac \xf0\x9f\x8c\xb2"},
        {"latin1 \xf6", "latin1 \\xf6"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"too high \xf4\x90\x80\x80", "too high \\xf4\\x90\\x80\\x80"},
        {"stray \x80", "stray \\x80"},
    };
    for (const auto& [raw, want] : cases) EXPECT_EQ(tl::escapeForLog(raw), want) << raw;
}

}  // namespace

/*
 * Walks the text once, copying printable ASCII and whole valid UTF-8 sequences and rewriting the
 * rest as backslash escapes. The validator reports how many bytes may be copied together; when it
 * reports 0, only the lead byte is escaped and scanning resumes at the next one.
 */
#include "platform/app/log_text.h"

namespace tl {

namespace {

// Length of the valid UTF-8 sequence at `at` (overlong forms, surrogates and code points
// above U+10FFFF are not valid), or 0.
std::size_t utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    // Only the second byte's range depends on the lead byte; later bytes are held to 80..bf.
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // Rejects overlong forms: e0 80 80 would encode a value that fits in fewer bytes.
        if (lead == 0xe0) low = 0xa0;
        // Keeps out the surrogates, which would start at ed a0.
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; testing this first keeps the reads
    // below in bounds.
    if (at + length > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    return length;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A high byte that starts no valid sequence falls through to the switch. For c3 28, the 28
        // is no continuation byte, so the output is \xc3 followed by a plain "(".
        if (c >= 0x80) {
            if (std::size_t n = utf8Length(text, i)) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        } else if (c >= 0x20 && c != 0x7f && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Doubling the backslash keeps a literal \n in the input distinct from an escaped line
            // break.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
        ++i;
    }
    return out;
}

}  // namespace tl

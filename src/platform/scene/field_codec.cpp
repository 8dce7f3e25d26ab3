/*
 * Converts field values between scene-file YAML and C++ types. Each reader returns an empty string
 * on success and an error text otherwise, and writes its output only on success, so a bad value
 * leaves the previous one in place. The number readers for floats and doubles share one strict
 * parser, and lists and colours build on the float reader. The writers produce text those readers
 * accept, with numbers in their shortest exact form.
 */
#include "platform/scene/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/scene/component_registry.h"
#include "platform/scene/object_path.h"

namespace tl {

namespace codec {

namespace {

// Counts input bytes, not output: escapes can make the quoted text longer than this.
constexpr std::size_t kShownScalarLength = 40;

// Quoted, shortened and with control bytes escaped: values may be binary junk.
std::string quoteScalar(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kShownScalarLength; ++i) {
        // Where char is signed, a byte of 0x80 or more would be negative and pass for a control
        // character. As unsigned it is copied unchanged, which keeps UTF-8 text readable.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // High half first, then low: byte 0x1f becomes \x1f.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > kShownScalarLength) out += "...";
    return out + "\"";
}

// Accepts a number only if it fills the whole text. One that no double can hold returns true with
// outOfRange set and no usable `out`, so callers must test the flag first.
bool parseDouble(std::string_view text, double& out, bool& outOfRange) {
    outOfRange = false;
    bool plus = !text.empty() && text.front() == '+';
    // from_chars takes a leading minus but not a plus, so the plus is removed here; the next check
    // then stops "+-5" from passing as -5.
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // Tested before the range, so "1e999x" is reported as malformed and not as out of range. "5kg"
    // also ends here.
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
        outOfRange = true;
        return true;
    }
    return ec == std::errc();
}

std::string readNumber(const YAML::Node& node, double& out, double limit, const char* what,
                       FieldContext& context) {
    if (!node.IsScalar()) return context.fail(node, "expected a number, got " + describe(node));
    const std::string& text = node.Scalar();
    bool outOfRange = false;
    double v = 0.0;
    if (!parseDouble(text, v, outOfRange))
        return context.fail(node, "expected a number, got " + quoteScalar(text));
    // Infinity is caught here because it exceeds any finite limit. NaN compares false with
    // everything and falls through to the finite check below.
    if (outOfRange || std::abs(v) > limit)
        return context.fail(node, quoteScalar(text) + " is out of range for " + what);
    if (!std::isfinite(v))
        return context.fail(node, "expected a finite number, got " + quoteScalar(text));
    out = v;
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A missing key and an explicit null count as the same. IsDefined goes first because yaml-cpp
// throws when an invalid node is asked for its type.
bool isNull(const YAML::Node& node) {
    return !node.IsDefined() || node.IsNull();
}

std::string describe(const YAML::Node& node) {
    if (isNull(node)) return "nothing";
    if (node.IsScalar()) return quoteScalar(node.Scalar());
    if (node.IsSequence()) return "a list";
    if (node.IsMap()) return "a map";
    return "nothing";
}

// Only these six spellings count; yes, no, on, off, 1 and 0 are refused.
std::string readBool(const YAML::Node& node, bool& out, FieldContext& context) {
    if (node.IsScalar()) {
        const std::string& s = node.Scalar();
        if (s == "true" || s == "True" || s == "TRUE") {
            out = true;
            return {};
        }
        if (s == "false" || s == "False" || s == "FALSE") {
            out = false;
            return {};
        }
    }
    return context.fail(node, "expected true or false, got " + describe(node));
}

std::string readInt32(const YAML::Node& node, std::int32_t& out, FieldContext& context) {
    if (!node.IsScalar()) return context.fail(node, "expected an int, got " + describe(node));
    std::string_view text = node.Scalar();
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // Checking the digits apart from the sign refuses "", "-", "+-5", "12.5" and "0x10" before
    // anything is parsed.
    bool wellFormed = !digits.empty();
    for (char c : digits)
        if (c < '0' || c > '9') wellFormed = false;
    if (!wellFormed) return context.fail(node, "expected an int, got " + describe(node));
    // from_chars would stop at a plus sign; a minus stays, as it is needed for the value.
    if (text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "2147483648" fails here, while "-2147483648" still fits.
    if (ec == std::errc::result_out_of_range)
        return context.fail(node, quoteScalar(node.Scalar()) +
                                      " is out of range for an int (-2147483648..2147483647)");
    if (ec != std::errc() || ptr != text.data() + text.size())
        return context.fail(node, "expected an int, got " + describe(node));
    out = v;
    return {};
}

std::string readFloat(const YAML::Node& node, float& out, FieldContext& context) {
    double v = 0.0;
    // The limit is checked while the value is still a double, because converting one beyond
    // float's range is undefined. "1e39" is refused this way.
    std::string error = readNumber(node, v, std::numeric_limits<float>::max(), "a float", context);
    if (error.empty()) out = static_cast<float>(v);
    return error;
}

std::string readDouble(const YAML::Node& node, double& out, FieldContext& context) {
    return readNumber(node, out, std::numeric_limits<double>::max(), "a double", context);
}

std::string readString(const YAML::Node& node, std::string& out, FieldContext& context) {
    // A key with nothing after it reads as an empty string and is no error.
    if (isNull(node)) {
        out.clear();
        return {};
    }
    if (!node.IsScalar()) return context.fail(node, "expected a string, got " + describe(node));
    out = node.Scalar();
    return {};
}

// Reads exactly `count` numbers, at most 4 because of the local buffer. `shape` describes the
// expected list in error texts.
std::string readFloats(const YAML::Node& node, float* out, int count, const char* shape,
                       FieldContext& context) {
    if (!node.IsSequence() || node.size() != static_cast<std::size_t>(count)) {
        std::string got =
            node.IsSequence() ? std::to_string(node.size()) + " items" : describe(node);
        return context.fail(node, std::string("expected ") + shape + ", got " + got);
    }
    // Items are gathered here first, so a bad third item does not leave `out` half changed.
    float values[4];
    int i = 0;
    for (const YAML::Node& item : node) {
        std::string error = readFloat(item, values[i], context);
        if (!error.empty()) return std::string(shape) + " item " + std::to_string(i) + ": " + error;
        ++i;
    }
    for (int k = 0; k < count; ++k) out[k] = values[k];
    return {};
}

std::string readColor(const YAML::Node& node, Vec4& out, FieldContext& context) {
    const std::string expected = "expected a colour [r, g, b, a] or \"#rrggbb\"";
    if (node.IsScalar()) {
        const std::string& s = node.Scalar();
        // Seven characters give red, green and blue; nine add opacity, which is otherwise 1. Both
        // lengths are odd, so the digit pairs after the # come out even and s[i + 1] stays inside
        // the text.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        float channels[4] = {0.f, 0.f, 0.f, 1.f};
        // i runs over 1, 3, 5 and perhaps 7, giving channels 0 to 3. "#ff8000" becomes 255/255 =
        // 1, 128/255 = about 0.502, and 0.
        for (std::size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0)
                ok = false;
            else
                channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        if (!ok) return context.fail(node, expected + ", got " + describe(node));
        out = Vec4(channels[0], channels[1], channels[2], channels[3]);
        return {};
    }
    if (node.IsSequence() && (node.size() == 3 || node.size() == 4)) {
        Vec4 c(0.f, 0.f, 0.f, 1.f);
        int i = 0;
        for (const YAML::Node& item : node) {
            std::string error = readFloat(item, c[i], context);
            if (!error.empty()) return "colour item " + std::to_string(i) + ": " + error;
            // Only lists need this check, since two hex digits cannot leave 0..1. NaN never gets
            // here, because readFloat refuses it.
            if (c[i] < 0.f || c[i] > 1.f)
                return context.fail(item, "colour item " + std::to_string(i) + " " +
                                              quoteScalar(item.Scalar()) + " is outside 0..1");
            ++i;
        }
        out = c;
        return {};
    }
    if (isNull(node))
        return context.fail(node, expected +
                                      ", got nothing (quote a \"#...\" colour: an "
                                      "unquoted # starts a comment)");
    std::string got = node.IsSequence() ? std::to_string(node.size()) + " items" : describe(node);
    return context.fail(node, expected + ", got " + got);
}

// `values` and `names` are parallel arrays of `count` entries. Names match exactly, including
// case, and the first match wins.
std::string readEnum(const YAML::Node& node, int& out, const char* typeName, const int* values,
                     const char* const* names, std::size_t count, FieldContext& context) {
    std::string options;
    // Built up front because both error texts list the choices.
    for (std::size_t i = 0; i < count; ++i) options += (i ? ", " : "") + std::string(names[i]);
    if (!node.IsScalar())
        return context.fail(node, std::string("expected a ") + typeName + " (" + options +
                                      "), got " + describe(node));
    for (std::size_t i = 0; i < count; ++i) {
        if (node.Scalar() == names[i]) {
            out = values[i];
            return {};
        }
    }
    return context.fail(node, std::string("unknown ") + typeName + " " +
                                  quoteScalar(node.Scalar()) + " (one of: " + options + ")");
}

YAML::Node writeFloat(float value) {
    // The shortest text that reads back as the same float: 0.1f is "0.1", not "0.100000001".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating zero, so the string is cut at `end`.
    return YAML::Node(ec == std::errc() ? std::string(buffer, end) : std::to_string(value));
}

YAML::Node writeDouble(double value) {
    char buffer[40];
    // The shortest exact form of a double needs at most 24 characters, as in
    // -2.2250738585072014e-308, so the buffer has room to spare.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return YAML::Node(ec == std::errc() ? std::string(buffer, end) : std::to_string(value));
}

// Flow style keeps the list on one line, such as [1, 2.5, 0], and each item is written as a lone
// float would be.
YAML::Node writeFloats(const float* values, int count) {
    YAML::Node n(YAML::NodeType::Sequence);
    for (int i = 0; i < count; ++i) n.push_back(writeFloat(values[i]));
    n.SetStyle(YAML::EmitterStyle::Flow);
    return n;
}

// An object is stored as its path in the scene, and no object as an explicit null.
YAML::Node writeObject(const GameObject* object) {
    if (!object) return YAML::Node(YAML::NodeType::Null);
    return YAML::Node(pathOf(*object));
}

}  // namespace codec

}  // namespace tl

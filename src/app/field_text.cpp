/*
 * Turns the words of a scenario command into a YAML value, then sets a component's field from it
 * or compares the field with it. Both paths build the value in valueNode, so the same value words
 * are read alike in both. Comparing reads the field back as text, parses that too and walks the
 * two trees in sameValue. Setting returns bad input as an error text, while comparing hands it to
 * runner.unusable and returns only a mismatch.
 */
#include "app/field_text.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstdlib>

#include "app/scenario_runner.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/field_context.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"

namespace app {

namespace {

bool opensFlow(const std::string& w) {
    return !w.empty() && (w[0] == '[' || w[0] == '{');
}

// Joins the half-open range [from, to): "[1," and "2]" with 0 and 2 give "[1, 2]".
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

// A single plain word is taken as the string it is ("Hello world" stays one string, even with
// a colon in it); flow lists, maps and nulls go through the YAML reader.
std::optional<YAML::Node> valueNode(const std::string& text, bool single, std::string& error) {
    // Several words are parsed even without brackets, so the two words Hello: and world become a
    // map, while the same text as one word stays a string.
    if (single && !opensFlow(text) && text != "~" && text != "null") return YAML::Node(text);
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& e) {
        error = "cannot read the value \"" + text + "\": " + e.msg;
        return std::nullopt;
    }
}

std::optional<double> asNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The number must use up the whole text and be finite, so "12px", "nan" and "1e400" are not
    // numbers and sameValue compares them as text.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Null matches only null, and lists must agree in length and order. The tolerance applies to each
// pair of numbers, at any depth: with 1e-4, 1.00005 matches 1.
bool sameValue(const YAML::Node& got, const YAML::Node& want, double tol) {
    if (want.IsNull() || got.IsNull()) return want.IsNull() && got.IsNull();
    if (want.IsScalar() && got.IsScalar()) {
        auto a = asNumber(got.Scalar());
        auto b = asNumber(want.Scalar());
        if (a && b) return std::abs(*a - *b) <= tol;
        return got.Scalar() == want.Scalar();
    }
    if (want.IsSequence() && got.IsSequence()) {
        if (want.size() != got.size()) return false;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (!sameValue(got[i], want[i], tol)) return false;
        return true;
    }
    if (want.IsMap() && got.IsMap()) {
        if (want.size() != got.size()) return false;
        for (const auto& kv : want) {
            // The keys may come in any order. got is const, so a missing key gives a node that
            // tests false instead of being added.
            YAML::Node g = got[kv.first.Scalar()];
            if (!g || !sameValue(g, kv.second, tol)) return false;
        }
        return true;
    }
    return false;
}

std::string flow(const YAML::Node& n) {
    YAML::Emitter out;
    out << YAML::Flow << n;
    return out.c_str();
}

}  // namespace

std::optional<std::string> setFieldFromWords(ScenarioRunner& runner, tl::Component& component,
                                             const std::string& field,
                                             const std::vector<std::string>& words) {
    if (words.empty()) return "no value given";
    std::string error;
    auto node = valueNode(joined(words, 0, words.size()), words.size() == 1, error);
    if (!node) return error;
    tl::Engine& engine = runner.engine();
    tl::FieldContext context(engine.registry(), [&runner](std::string_view path, std::string& e) {
        return runner.findObject(std::string(path), &e);
    });
    std::string result = tl::setField(component, field, *node, context);
    // An empty text from setField means success, which callers of this function see as nullopt.
    if (!result.empty()) return result;
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> compareFieldWithWords(
    ScenarioRunner& runner, tl::Component& component, const std::string& field,
    const std::vector<std::string>& words) {
    // The code below relies on unusable not returning: words[0] needs at least one word.
    if (words.empty()) runner.unusable("no value to compare with");
    // The value is one word, or a flow list/map that may span several words.
    std::size_t end = 1;
    if (opensFlow(words[0])) {
        // Finds the word that closes the first bracket. For "[1," "2]" "0.01" the depth is 1 after
        // the first word and 0 after the second, so the loop stops at end = 1; the ++end below
        // makes it 2, the index of the tolerance.
        int depth = 0;
        for (end = 0; end < words.size(); ++end) {
            for (char c : words[end]) {
                if (c == '[' || c == '{') ++depth;
                if (c == ']' || c == '}') --depth;
            }
            if (depth <= 0) break;
        }
        if (depth > 0) runner.unusable("the value's brackets are not closed");
        ++end;
    }
    if (words.size() > end + 1) runner.unusable("too many words after the value");
    double tol = words.size() == end + 1 ? runner.tolerance(words[end]) : 1e-4;
    std::string error;
    auto want = valueNode(joined(words, 0, end), end == 1, error);
    if (!want) runner.unusable(error);
    auto gotText = tl::fieldText(component, field);
    if (!gotText) runner.unusable(component.type().name() + " has no field \"" + field + "\"");
    YAML::Node got;
    // Field text that is not valid YAML is compared as a plain string.
    try {
        got = YAML::Load(*gotText);
    } catch (const YAML::Exception&) {
        got = YAML::Node(*gotText);
    }
    if (sameValue(got, *want, tol)) return std::nullopt;
    return std::make_pair(flow(*want), *gotText);
}

}  // namespace app

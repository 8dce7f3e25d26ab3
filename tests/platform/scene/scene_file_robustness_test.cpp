// Malformed scene files of every sort: each must give an error or a scene, never a crash or
// an escaping exception, and a failed build must leave nothing in the world.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "probe_components.h"

namespace tl {
namespace {

// A valid file that the truncation and mutation tests damage. It packs in many kinds of syntax and
// value: flow and block lists, quoted strings, a reference to a later object, an indexed path,
// event bindings with and without an argument, and siblings with equal names. Damage can therefore
// land in many different parts of the loader.
const char* const kSeed = R"(scene: Seed
objects:
  - name: Canvas
    layer: 5
    rect: [0, 0, 1280, 720]
    components:
      - type: Probe
        title: "Hello"
        count: 12
        tint: "#ff8000"
        target: /World/Crate[1]
        targets: [/Canvas, /World]
        label: /Canvas/Title
        gear: Reverse
        onFire:
          - {target: /Canvas, component: Probe, op: add, arg: 3}
    children:
      - name: Title
        components:
          - type: Label
            text: "Timberline"
          - type: Button
            onClick: [{target: /Canvas, component: Probe, op: ping}]
  - name: World
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    children:
      - name: Crate
        shape: {kind: box, size: [1, 2, 3], color: [0.5, 0.25, 0, 1]}
      - name: Crate
        active: false
)";

// Runs each input through one shared check and counts the inputs that gave an error. Both outcomes
// are accepted there, so tests that need a certain outcome look at `errors` afterwards.
class SceneFileRobustnessTest : public ::testing::Test {
protected:
    // Probe is the one type added here. The Label and Button that the seed also uses come with the
    // engine.
    SceneFileRobustnessTest() { engine.registry().add<test::Probe>(); }

    // Builds and always aborts, so every input starts from an empty world.
    void check(const std::string& text) {
        World& world = engine.world();
        world.beginLoad();
        std::optional<SceneFileError> error;
        EXPECT_NO_THROW(error = buildSceneText(text, "fuzz.yaml", scene, world, engine.registry()));
        world.abortLoad();
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // with its next input.
        ASSERT_TRUE(world.objects().empty());
        // An odd input may still be a valid scene, so a build without an error passes.
        if (!error) return;
        EXPECT_EQ(error->file, "fuzz.yaml");
        EXPECT_FALSE(error->message.empty());
        // One more than the number of newlines, so a text without any counts as one line.
        long lines = 1;
        for (char c : text) lines += c == '\n';
        EXPECT_GE(error->line, 0);
        // One line past the end is allowed, since a parser can notice an unclosed construct only
        // after the last line. Zero is allowed as well, for an error that has no line.
        EXPECT_LE(error->line, lines + 1) << error->text();
        ++errors;
    }

    Engine engine{test::quietEngine()};
    Scene scene{"Fuzz", -1, {}};
    int errors = 0;
};

// Guards the tests below: if the seed were itself broken, its mutations would mostly stop at the
// same early error and exercise little else.
TEST_F(SceneFileRobustnessTest, TheSeedItselfLoads) {
    check(kSeed);
    EXPECT_EQ(errors, 0);
}

// Covers what random edits are unlikely to hit: documents of the wrong shape, anchors that contain
// themselves, huge numbers and names, very deep nesting, invalid bytes and unusual YAML
// directives.
TEST_F(SceneFileRobustnessTest, HandWrittenNastyInputs) {
    std::vector<std::string> inputs = {
        "",
        " ",
        "\n\n\n",
        "~",
        "42",
        "\"objects\"",
        "[]",
        "{}",
        "---\n...\n",
        "--- a\n--- b\n",
        "objects: &a [*a]\n",
        "objects:\n  - &o {name: A, children: [*o]}\n",
        "objects:\n  - &o {name: A, children: [*o, *o]}\n",
        "objects:\n  - *undefined\n",
        "objects: !!binary aGVsbG8=\n",
        "objects:\n  - !custom {name: A}\n",
        "objects:\n  - name: A\n    ? [complex, key]\n    : 1\n",
        "objects:\n  - name: A\n    components:\n      - ? {type: Label}\n        : 1\n",
        "objects:\n  - name: A\n    layer: " + std::string(5000, '9') + "\n",
        "objects:\n  - name: A\n    position: [1e999999, -1e999999, 1e-999999]\n",
        "objects:\n  - name: A\n    components: [{type: Probe, count: -" + std::string(400, '9') +
            "}]\n",
        "objects:\n  - name: " + std::string(100000, 'x') + "\n",
        std::string(100000, '['),
        std::string(100000, '{'),
        std::string(50000, '-') + " x",
        [] {
            std::string s;
            // Each line is indented one space more than the one before, which opens up to 3000
            // nested block lists.
            for (int i = 0; i < 3000; ++i)
                s += std::string(static_cast<std::size_t>(i), ' ') + "- \n";
            return s;
        }(),
        [] {
            std::string s = "objects: ";
            // None of these brackets is closed, so the parser is 3000 objects deep when the text
            // ends.
            for (int i = 0; i < 3000; ++i) s += "[{name: a, children: ";
            return s;
        }(),
        [] {
            // Aliases that would repeat a subtree 10^8 times if expanded.
            std::string s = "defs:\n  - &l0 {name: x}\n";
            for (int i = 1; i < 9; ++i) {
                std::string p = "*l" + std::to_string(i - 1);
                s += "  - &l" + std::to_string(i) + " {name: x, children: [" + p;
                for (int k = 0; k < 9; ++k) s += ", " + p;
                s += "]}\n";
            }
            return "objects:\n  - {name: top, children: [*l8]}\n" + s;
        }(),
        [] {
            // Here the anchors stand in the objects list itself, each defined before the alias
            // that uses it.
            std::string s = "objects:\n  - &l0 {name: x}\n";
            for (int i = 1; i < 9; ++i) {
                std::string p = "*l" + std::to_string(i - 1);
                s += "  - &l" + std::to_string(i) + " {name: x, children: [" + p;
                // One alias was written above and nine follow, so each level holds ten of the
                // level before. Expanded, l1 has 10 copies of l0, l2 has 100 and l8 has 10^8.
                for (int k = 0; k < 9; ++k) s += ", " + p;
                s += "]}\n";
            }
            return s;
        }(),
        std::string("objects:\n  - name: A\0B\n", 23),
        "objects:\n  - name: \xff\xfe\x80\n",
        "\xef\xbb\xbfobjects: []\n",
        "objects:\n  - name: A\n    components:\n      - type: Button\n        onClick: [{target: "
        "/A, component: Button, op: \"\"}]\n",
        "objects:\n  - name: A\n    components:\n      - type: Probe\n        onFire: [[[[[]]]]]\n",
        "objects:\n  - name: A\n    components:\n      - type: Probe\n        targets: [[/A]]\n",
        "objects:\n  - name: A\n    components:\n      - type: Probe\n        label: "
        "/A[18446744073709551615]\n",
        "objects:\n\t- name: A\n",
        "objects:\n  - name: A\n   bad: indentation\n",
        "%YAML 9.9\n--- {objects: []}\n",
        "%TAG ! tag:x,2000:\n--- !a {objects: []}\n",
    };
    for (const std::string& input : inputs) {
        // Some inputs are 100000 characters long, so only the first 80 go into a failure message.
        SCOPED_TRACE(input.substr(0, 80));
        check(input);
    }
}

TEST_F(SceneFileRobustnessTest, EveryTruncationOfAGoodFile) {
    const std::string seed = kSeed;
    // Cuts after each byte count from 0 to one short of the whole text, so words, quotes and
    // brackets are split as well as lines. Some prefixes are complete files, which is why the test
    // asks for some errors and not for one per cut.
    for (std::size_t n = 0; n < seed.size(); ++n) check(seed.substr(0, n));
    EXPECT_GT(errors, 0);
}

TEST_F(SceneFileRobustnessTest, RandomMutationsOfAGoodFile) {
    const std::string seed = kSeed;
    // Mostly characters with a meaning in YAML, plus digits, letters, a control character and a
    // byte that is not valid UTF-8.
    const std::string alphabet = "[]{}:,-#&*!|>'\"\n\t ~/09aZ.e+\\%@`?\x01\xff";
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        // One to four edits keep most of the file intact, so an input can get past the parser and
        // reach the later checks.
        int edits = 1 + static_cast<int>(rng() % 4);
        // An erase can empty the text, and the modulo by its size below would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = rng() % text.size();
            char c = alphabet[rng() % alphabet.size()];
            switch (rng() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    // Removes one to eight characters. `at` is inside the text, and erase stops at
                    // the end of the string when fewer remain.
                    text.erase(at, 1 + rng() % 8);
                    break;
            }
        }
        check(text);
    }
    EXPECT_GT(errors, 0);
}

TEST_F(SceneFileRobustnessTest, BinaryJunk) {
    std::mt19937 rng(7);
    for (int round = 0; round < 500; ++round) {
        // Lengths run from 0 to 399, so the empty text can come up too.
        std::string text(rng() % 400, '\0');
        // Masking to eight bits allows all byte values, including NUL in the middle of the text.
        for (char& c : text) c = static_cast<char>(rng() & 0xff);
        check(text);
    }
}

}  // namespace
}  // namespace tl

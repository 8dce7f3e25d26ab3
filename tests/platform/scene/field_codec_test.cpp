/*
 * Tests how component fields are read from YAML, written back and described. A fixture builds a
 * small object tree, and most tests push text through setFieldFromText, which returns an empty
 * string on success or the exact message on failure. References are resolved at once when the
 * context has a resolver; without one they queue until resolve is called. The tests also hold the
 * codec to two rules: a rejected value leaves its field untouched, and a written value reads back
 * the same.
 */
#include "platform/scene/field_codec.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/field_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "probe_components.h"

namespace tl {
namespace {

using test::Gear;
using test::Probe;

// Objects: /Root (Label) with /Root/Child, /Other, /Host (Probe, plus a second Probe).
class FieldTest : public ::testing::Test {
public:  // the case tables' checks read the objects
    FieldTest() {
        // Bindings name their component type in text, so the types must be in the registry before
        // such text is read.
        engine.registry().add<Probe>();
        engine.registry().add<test::Counter>();
        engine.registry().add<test::FancyCounter>();
        root = &engine.world().createObject("Root", &scene);
        rootLabel = root->addComponent<Label>();
        child = &engine.world().createObject("Child", &scene);
        // Child hangs below Root and is therefore left out of roots; paths reach it as
        // /Root/Child.
        child->transform().setParent(&root->transform(), false);
        other = &engine.world().createObject("Other", &scene);
        host = &engine.world().createObject("Host", &scene);
        probe = host->addComponent<Probe>();
        roots = {root, other, host};
    }

    // A context with a resolver looks up object paths while the field is being read, so the result
    // can be checked straight after.
    FieldContext immediate() { return FieldContext(engine.registry(), resolverOver(roots)); }

    // Makes a new context for each call, so nothing from one read carries over to the next.
    // Returns the error message, or an empty string if the value was stored.
    std::string set(Component& c, const std::string& field, const std::string& text) {
        FieldContext context = immediate();
        return setFieldFromText(c, field, text, context);
    }

    Engine engine{test::quietEngine()};
    Scene scene{"Fields", -1, {}};
    // Plain pointers to objects that the engine's world owns; the fixture does not delete them.
    GameObject *root, *child, *other, *host;
    Label* rootLabel;
    Probe* probe;
    std::vector<GameObject*> roots;
};

// One accepted text and the check that follows it. The check also gets the fixture, so that
// reference cases can compare with its objects.
struct GoodCase {
    std::string field;
    std::string text;
    std::function<void(const FieldTest&, const Probe&)> check;
};

// Some cases differ only in quoting. A bare ~ is YAML's null and gives an empty title, while a
// quoted one is the character itself; a quoted \"12\" still counts as an int. A colour with three
// items gets alpha 1, and hex pairs are divided by 255, so 80 becomes 128 / 255.
TEST_F(FieldTest, ReadsEveryKindOfValue) {
    const std::vector<GoodCase> cases = {
        {"flag", "true", [](auto&, auto& p) { EXPECT_TRUE(p.flag); }},
        {"flag", "TRUE", [](auto&, auto& p) { EXPECT_TRUE(p.flag); }},
        {"flag", "False", [](auto&, auto& p) { EXPECT_FALSE(p.flag); }},
        {"count", "42", [](auto&, auto& p) { EXPECT_EQ(p.count, 42); }},
        {"count", "-7", [](auto&, auto& p) { EXPECT_EQ(p.count, -7); }},
        {"count", "+5", [](auto&, auto& p) { EXPECT_EQ(p.count, 5); }},
        {"count", "\"12\"", [](auto&, auto& p) { EXPECT_EQ(p.count, 12); }},
        {"count", "2147483647", [](auto&, auto& p) { EXPECT_EQ(p.count, 2147483647); }},
        {"count", "-2147483648",
         [](auto&, auto& p) { EXPECT_EQ(p.count, std::numeric_limits<std::int32_t>::min()); }},
        {"speed", "1.5", [](auto&, auto& p) { EXPECT_EQ(p.speed, 1.5f); }},
        {"speed", "-0.25", [](auto&, auto& p) { EXPECT_EQ(p.speed, -0.25f); }},
        {"speed", "3", [](auto&, auto& p) { EXPECT_EQ(p.speed, 3.f); }},
        {"speed", "1e3", [](auto&, auto& p) { EXPECT_EQ(p.speed, 1000.f); }},
        {"speed", "+2.5", [](auto&, auto& p) { EXPECT_EQ(p.speed, 2.5f); }},
        {"speed", "0.1", [](auto&, auto& p) { EXPECT_EQ(p.speed, 0.1f); }},
        {"precise", "0.1", [](auto&, auto& p) { EXPECT_EQ(p.precise, 0.1); }},
        {"precise", "1e300", [](auto&, auto& p) { EXPECT_EQ(p.precise, 1e300); }},
        {"title", "\"Play\"", [](auto&, auto& p) { EXPECT_EQ(p.title, "Play"); }},
        {"title", "plain words", [](auto&, auto& p) { EXPECT_EQ(p.title, "plain words"); }},
        {"title", "123", [](auto&, auto& p) { EXPECT_EQ(p.title, "123"); }},
        {"title", "\"~\"", [](auto&, auto& p) { EXPECT_EQ(p.title, "~"); }},
        {"title", "~", [](auto&, auto& p) { EXPECT_EQ(p.title, ""); }},
        {"offset2", "[1, 2]", [](auto&, auto& p) { EXPECT_EQ(p.offset2, Vec2(1, 2)); }},
        {"offset", "[1, -2, 3.5]", [](auto&, auto& p) { EXPECT_EQ(p.offset, Vec3(1, -2, 3.5f)); }},
        {"tint", "[0.5, 0.25, 1]",
         [](auto&, auto& p) { EXPECT_EQ(p.tint, Vec4(0.5f, 0.25f, 1.f, 1.f)); }},
        {"tint", "[0, 0, 0, 0.5]", [](auto&, auto& p) { EXPECT_EQ(p.tint, Vec4(0, 0, 0, 0.5f)); }},
        {"tint", "\"#ff8000\"",
         [](auto&, auto& p) { EXPECT_EQ(p.tint, Vec4(1.f, 128 / 255.f, 0.f, 1.f)); }},
        {"tint", "\"#00FF0080\"",
         [](auto&, auto& p) { EXPECT_EQ(p.tint, Vec4(0.f, 1.f, 0.f, 128 / 255.f)); }},
        {"turn", "[0, 90, 0]",
         [](auto&, auto& p) {
             // Rotations are compared by the angle between them, because q and -q are the same
             // rotation and the conversion rounds.
             EXPECT_LT(angleBetween(p.turn, fromEuler({0, 90, 0})), 1e-3f);
         }},
        {"turn", "[30, -45, 10]",
         [](auto&, auto& p) {
             EXPECT_LT(angleBetween(p.turn, fromEuler({30, -45, 10})), 1e-3f);
         }},
        {"gear", "Reverse", [](auto&, auto& p) { EXPECT_EQ(p.gear, Gear::Reverse); }},
        {"counts", "[1, 2, 3]",
         [](auto&, auto& p) {
             // The extra parentheses keep the commas inside the braces from splitting the macro's
             // arguments.
             EXPECT_EQ(p.counts, (std::vector<std::int32_t>{1, 2, 3}));
         }},
        {"counts", "[]", [](auto&, auto& p) { EXPECT_TRUE(p.counts.empty()); }},
        {"counts", "~", [](auto&, auto& p) { EXPECT_TRUE(p.counts.empty()); }},
        {"points", "[[1, 2, 3], [4, 5, 6]]",
         [](auto&, auto& p) {
             EXPECT_EQ(p.points, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
         }},
        {"flags", "[true, false, true]",
         [](auto&, auto& p) {
             // std::vector<bool> packs its items and has no bool& to give out, so reading into it
             // needs different handling from the other lists.
             EXPECT_EQ(p.flags, (std::vector<bool>{true, false, true}));
         }},
        {"gears", "[High, Low]",
         [](auto&, auto& p) {
             EXPECT_EQ(p.gears, (std::vector<Gear>{Gear::High, Gear::Low}));
         }},
        {"target", "/Root/Child", [](auto& t, auto& p) { EXPECT_EQ(p.target, t.child); }},
        {"target", "~", [](auto&, auto& p) { EXPECT_EQ(p.target, nullptr); }},
        {"target", "null", [](auto&, auto& p) { EXPECT_EQ(p.target, nullptr); }},
        {"targets", "[/Other, /Root, ~]",
         [](auto& t, auto& p) {
             // A ~ inside a list keeps its place as a null pointer; it is not dropped, so three
             // items stay three.
             EXPECT_EQ(p.targets, (std::vector<GameObject*>{t.other, t.root, nullptr}));
         }},
        {"pivot", "/Root/Child",
         [](auto& t, auto& p) { EXPECT_EQ(p.pivot, &t.child->transform()); }},
        {"label", "/Root", [](auto& t, auto& p) { EXPECT_EQ(p.label, t.rootLabel); }},
        {"anyComponent", "/Host", [](auto& t, auto& p) { EXPECT_EQ(p.anyComponent, t.probe); }},
        {"level", "7", [](auto&, auto& p) { EXPECT_EQ(p.level(), 7); }},
        {"level", "12", [](auto&, auto& p) { EXPECT_EQ(p.level(), 10); }},  // via the setter
        {"enabled", "false", [](auto&, auto& p) { EXPECT_FALSE(p.enabled()); }},
    };
    for (const GoodCase& c : cases) {
        // Each case gets a new Probe, so a value left by an earlier case cannot make a later one
        // pass.
        Probe& p = *other->addComponent<Probe>();
        // A non-null reference first, so a case reading ~ shows that it clears it.
        p.target = root;
        EXPECT_EQ(set(p, c.field, c.text), "") << c.field << ": " << c.text;
        c.check(*this, p);
    }
}

// A text that must be refused, with the complete message expected. The wording is part of the test
// because it is what tells an author of a scene file what to change.
struct BadCase {
    std::string field;
    std::string text;
    std::string error;
};

// Covers wrong kinds, wrong lengths, values out of range and paths that lead nowhere. List errors
// name the item counting from 0, so \"[1, x]\" fails at item 1. Range errors are kept apart from
// malformed numbers: 1e39 is a proper number but exceeds the largest float, about 3.4e38.
TEST_F(FieldTest, RejectsWrongValuesAndLeavesTheFieldAsItWas) {
    const std::vector<BadCase> cases = {
        {"flag", "yes", "expected true or false, got \"yes\""},
        {"flag", "1", "expected true or false, got \"1\""},
        {"flag", "[true]", "expected true or false, got a list"},
        {"count", "1.5", "expected an int, got \"1.5\""},
        {"count", "1e3", "expected an int, got \"1e3\""},
        {"count", "0x10", "expected an int, got \"0x10\""},
        {"count", "+-1", "expected an int, got \"+-1\""},
        {"count", "~", "expected an int, got nothing"},
        {"count", "2147483648",
         "\"2147483648\" is out of range for an int (-2147483648..2147483647)"},
        {"count", "-2147483649",
         "\"-2147483649\" is out of range for an int (-2147483648..2147483647)"},
        {"count", "99999999999999999999999999999999",
         "\"99999999999999999999999999999999\" is out of range for an int "
         "(-2147483648..2147483647)"},
        {"speed", "fast", "expected a number, got \"fast\""},
        {"speed", "1.5x", "expected a number, got \"1.5x\""},
        {"speed", "+-1", "expected a number, got \"+-1\""},
        {"speed", ".inf", "expected a number, got \".inf\""},
        {"speed", "nan", "expected a finite number, got \"nan\""},
        {"speed", "1e39", "\"1e39\" is out of range for a float"},
        {"speed", "1e999", "\"1e999\" is out of range for a float"},
        {"speed", "{a: 1}", "expected a number, got a map"},
        {"precise", "1e400", "\"1e400\" is out of range for a double"},
        {"title", "[a, b]", "expected a string, got a list"},
        {"offset", "[1, 2]", "expected [x, y, z], got 2 items"},
        {"offset", "[1, 2, x]", "[x, y, z] item 2: expected a number, got \"x\""},
        {"offset", "3", "expected [x, y, z], got \"3\""},
        {"offset2", "[1, 2, 3]", "expected [x, y], got 3 items"},
        {"turn", "[0, 90]", "expected Euler angles [x, y, z], got 2 items"},
        {"tint", "[1.5, 0, 0]", "colour item 0 \"1.5\" is outside 0..1"},
        {"tint", "[0, -0.1, 0]", "colour item 1 \"-0.1\" is outside 0..1"},
        {"tint", "[1, 1]", "expected a colour [r, g, b, a] or \"#rrggbb\", got 2 items"},
        {"tint", "\"#ff00\"", "expected a colour [r, g, b, a] or \"#rrggbb\", got \"#ff00\""},
        {"tint", "\"#gg0000\"", "expected a colour [r, g, b, a] or \"#rrggbb\", got \"#gg0000\""},
        {"tint", "#ff0000",  // unquoted: a comment, so no value at all
         "expected a colour [r, g, b, a] or \"#rrggbb\", got nothing (quote a \"#...\" colour: "
         "an unquoted # starts a comment)"},
        {"gear", "Fast", "unknown Gear \"Fast\" (one of: Low, High, Reverse)"},
        {"gear", "low", "unknown Gear \"low\" (one of: Low, High, Reverse)"},
        {"gear", "[Low]", "expected a Gear (Low, High, Reverse), got a list"},
        {"counts", "[1, x]", "item 1: expected an int, got \"x\""},
        {"counts", "5", "expected a list of int, got \"5\""},
        {"points", "[[1, 2, 3], [4, 5]]", "item 1: expected [x, y, z], got 2 items"},
        {"target", "/Nope", "no object Nope under /"},
        {"target", "/Root/Missing", "no object Missing under /Root"},
        {"target", "Root", "object path \"Root\" does not start with /"},
        {"target", "[/Root]", "expected an object path like /Root/Child, got a list"},
        {"targets", "[/Root, /Gone]", "item 1: no object Gone under /"},
        {"pivot", "/Other/Deep", "no object Deep under /Other"},
        {"label", "/Other", "/Other has no Label"},
        {"anyComponent", "/Root/Child", "/Root/Child has no component"},
        {"level", "high", "expected an int, got \"high\""},
        {"enabled", "off", "expected true or false, got \"off\""},
        {"nofield", "1", "unknown field \"nofield\" on Probe"},
    };
    Probe& p = *other->addComponent<Probe>();
    // These values differ from what the cases try to set, so a partial write would show. For \"[1,
    // x]\" the first item is valid, yet counts must still be {9} afterwards.
    p.count = 3;
    p.title = "kept";
    p.offset = {1, 2, 3};
    p.target = child;
    p.targets = {root};
    p.counts = {9};
    p.points = {{1, 1, 1}};
    p.label = rootLabel;
    for (const BadCase& c : cases) {
        // Compares the field's text before and after, which works for all kinds of field alike.
        // For the unknown field both sides are nullopt.
        std::optional<std::string> before = fieldText(p, c.field);
        EXPECT_EQ(set(p, c.field, c.text), c.error) << c.field << ": " << c.text;
        EXPECT_EQ(fieldText(p, c.field), before) << c.field << " changed by " << c.text;
    }
    EXPECT_EQ(p.setLevelCalls, 0);  // a bad value never reaches the setter
}

TEST_F(FieldTest, BindingsCallTheirOperationWithItsArgument) {
    Probe& button = *other->addComponent<Probe>();
    int listened = 0;
    // Added by code before any binding is read, to show that reading replaces the bindings but not
    // the listeners.
    button.onFire.addListener([&] { ++listened; });
    // Three bindings on one event: an operation without an argument, one with a small argument and
    // one with the lowest int.
    ASSERT_EQ(set(button, "onFire",
                  "[{target: /Host, component: Probe, op: ping},"
                  " {target: /Host, component: Probe, op: add, arg: 5},"
                  " {target: /Host, component: Probe, op: add, arg: -2147483648}]"),
              "");
    ASSERT_EQ(button.onFire.bindings.size(), 3u);
    button.onFire.invoke();
    EXPECT_EQ(probe->pings, 1);
    // Both add calls arrive with their own argument: 5 - 2147483648 = -2147483643.
    EXPECT_EQ(probe->total, 5 + std::int64_t{std::numeric_limits<std::int32_t>::min()});
    EXPECT_EQ(listened, 1);  // listeners added by code survive a rebinding

    // An empty list is a valid value and removes the bindings: the next invoke leaves pings at 1
    // but still calls the listener, which makes 2.
    ASSERT_EQ(set(button, "onFire", "[]"), "");
    button.onFire.invoke();
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(listened, 2);
}

TEST_F(FieldTest, BindingsReachBaseOperationsThroughDerivedTypes) {
    auto& fancy = *other->addComponent<test::FancyCounter>();
    fancy.step = 2;
    // The text names the derived type, and the lookup has to find operations that it takes over
    // from its base.
    ASSERT_EQ(set(*probe, "onFire",
                  "[{target: /Other, component: FancyCounter, op: bump},"
                  " {target: /Other, component: FancyCounter, op: bumpBy, arg: 10}]"),
              "");
    probe->onFire.invoke();
    // Bump adds step once, which is 2, and bumpBy adds step times its argument, 2 * 10 = 20.
    EXPECT_EQ(fancy.value, 2 + 20);
}

// Messages start with the binding's index and, for a bad argument, add \"arg\". An operation that
// takes an int must be given one, and one that takes none refuses it. A target of ~ is treated
// like a missing target.
TEST_F(FieldTest, RejectsMalformedBindings) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[{target: /Host, component: Probe, op: add}]",
         "binding 0: add of Probe takes an int: give it as arg"},
        {"[{target: /Host, component: Probe, op: ping, arg: 1}]",
         "binding 0: ping of Probe takes no argument"},
        {"[{target: /Host, component: Nope, op: ping}]",
         "binding 0: unknown component type \"Nope\""},
        {"[{target: /Host, component: Probe, op: pong}]",
         "binding 0: Probe has no operation \"pong\""},
        {"[{target: /Root, component: Probe, op: ping}]", "binding 0: /Root has no Probe"},
        {"[{target: /Nope, component: Probe, op: ping}]", "binding 0: no object Nope under /"},
        {"[{target: ~, component: Probe, op: ping}]", "binding 0: no target"},
        {"[{component: Probe, op: ping}]", "binding 0: no target"},
        {"[{target: /Host, op: ping}]", "binding 0: no component"},
        {"[{target: /Host, component: Probe}]", "binding 0: no op"},
        {"[{target: /Host, component: Probe, op: ping, extra: 1}]",
         "binding 0: unknown key \"extra\" (a binding has target, component, op and arg)"},
        {"[{target: /Host, component: Probe, op: add, arg: 1.5}]",
         "binding 0: arg: expected an int, got \"1.5\""},
        {"[{target: /Host, component: Probe, op: add, arg: 3000000000}]",
         "binding 0: arg: \"3000000000\" is out of range for an int (-2147483648..2147483647)"},
        {"[{target: /Host, component: [Probe], op: ping}]",
         "binding 0: expected a component type name, got a list"},
        {"[ping]", "binding 0: expected {target: PATH, component: TYPE, op: NAME}, got \"ping\""},
        {"{target: /Host, component: Probe, op: ping}",
         "expected a list of bindings {target: PATH, component: TYPE, op: NAME}, got a map"},
        {"[{target: /Host, component: Probe, op: ping}, {target: /Host, component: Probe}]",
         "binding 1: no op"},
    };
    // One good binding is put in by hand, so that a failed read which cleared or extended the list
    // would change its size.
    probe->onFire.bindings.push_back({probe, probe->type().operation("ping"), 0});
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(set(*probe, "onFire", text), error) << text;
        // The last case matters most here: its first binding is valid and its second is not. A
        // reader that stored bindings as it went would leave a changed list behind, so the whole
        // list has to be read before it replaces the old one.
        EXPECT_EQ(probe->onFire.bindings.size(), 1u) << "changed by " << text;
    }
}

// Fills one Probe with awkward values, writes its fields and reads them into another. It does this
// for twelve titles, both through the YAML node itself and through emitted text, which makes 24
// rounds.
TEST_F(FieldTest, WrittenValuesReadBackTheSame) {
    Probe& a = *other->addComponent<Probe>();
    a.flag = true;
    a.count = -123456;
    // 0.1 has no exact binary form, so the writer must give enough digits for the same float to
    // come back. A double such as the 1 / 3 below can need 17.
    a.speed = 0.1f;
    a.precise = 1.0 / 3.0;
    a.offset2 = {-1.25f, 1e-7f};
    a.offset = {1e20f, -0.f, 3.14159f};
    a.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    // Euler angles are not unique: 250 degrees about y may come back as another set for the same
    // turn. That is why turn is compared by angle further down.
    a.turn = fromEuler({10, 250, 33});
    a.gear = Gear::High;
    a.counts = {1, -1, 2147483647};
    a.points = {{1, 2, 3}, {0.5f, 0.25f, 0.125f}};
    a.flags = {false, true};
    a.gears = {Gear::Reverse, Gear::Low};
    a.target = child;
    // The null sits in the middle, so a reader or writer that skipped it would shift root to the
    // wrong index.
    a.targets = {other, nullptr, root};
    a.pivot = &child->transform();
    a.label = rootLabel;
    a.anyComponent = probe;
    a.setLevel(4);
    // Set directly, with operation pointers taken from Probe's type. Reading back looks the
    // operations up by name and must arrive at the same pointers.
    a.onFire.bindings = {{probe, probe->type().operation("add"), 77},
                         {probe, probe->type().operation("ping"), 0}};
    a.setEnabled(false);

    // Strings that YAML would misread unless the writer quotes them.
    for (std::string title : {"Play", "~", "null", "true", "12", "#hash", "a: b", "- x", " padded ",
                              "line\nbreak", "[x]", ""}) {
        a.title = title;
        // Passing the node straight on never turns it into characters, so mistakes in quoting can
        // only show in the round through text.
        for (bool throughText : {false, true}) {
            // These copies pile up on /Host, where probe was added first. Since anyComponent and
            // the binding targets are written as the path /Host, reading them must go on finding
            // probe and not one of the copies.
            Probe& b = *host->addComponent<Probe>();
            FieldContext context = immediate();
            std::vector<const FieldDesc*> fields;
            for (const FieldDesc& f : a.type().fields()) fields.push_back(&f);
            // The type's own list leaves out enabled, so it has to be added by hand to be carried
            // over.
            fields.push_back(findField(a.type(), "enabled"));
            for (const FieldDesc* f : fields) {
                // Writing needs no context: a reference is turned into a path from the object
                // itself. Reading needs one to get from the path back to the object.
                YAML::Node written = f->write(a);
                std::string error;
                if (throughText) {
                    YAML::Emitter out;
                    out << written;
                    // The text belongs to the emitter, which stays alive until this block ends, so
                    // the pointer from c_str is valid for the call.
                    error = setFieldFromText(b, f->name, out.c_str(), context);
                } else {
                    error = f->read(b, written, context);
                }
                EXPECT_EQ(error, "") << f->name << " through text " << throughText;
            }
            SCOPED_TRACE("title \"" + title + "\", through text " + std::to_string(throughText));
            EXPECT_EQ(b.flag, a.flag);
            EXPECT_EQ(b.count, a.count);
            EXPECT_EQ(b.speed, a.speed);
            EXPECT_EQ(b.precise, a.precise);
            EXPECT_EQ(b.title, a.title);
            EXPECT_EQ(b.offset2, a.offset2);
            EXPECT_EQ(b.offset, a.offset);
            EXPECT_EQ(b.tint, a.tint);
            EXPECT_LT(angleBetween(b.turn, a.turn), 1e-3f);
            EXPECT_EQ(b.gear, a.gear);
            EXPECT_EQ(b.counts, a.counts);
            EXPECT_EQ(b.points, a.points);
            EXPECT_EQ(b.flags, a.flags);
            EXPECT_EQ(b.gears, a.gears);
            EXPECT_EQ(b.target, a.target);
            EXPECT_EQ(b.targets, a.targets);
            EXPECT_EQ(b.pivot, a.pivot);
            EXPECT_EQ(b.label, a.label);
            EXPECT_EQ(b.anyComponent, a.anyComponent);
            EXPECT_EQ(b.level(), a.level());
            EXPECT_EQ(b.enabled(), a.enabled());
            // Stops the test if the count is wrong, because the loop below indexes both lists.
            ASSERT_EQ(b.onFire.bindings.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(b.onFire.bindings[i].target, a.onFire.bindings[i].target);
                // Compares addresses: operations belong to the component type and are shared by
                // its instances.
                EXPECT_EQ(b.onFire.bindings[i].operation, a.onFire.bindings[i].operation);
                EXPECT_EQ(b.onFire.bindings[i].argument, a.onFire.bindings[i].argument);
            }
        }
    }
}

TEST_F(FieldTest, FieldTextIsOneLineOfFlowYaml) {
    probe->offset = {1, 2.5f, -3};
    probe->target = child;
    probe->title = "Hi";
    // Numbers are written in short form, 1 and not 1.0, and the list stays on one line in
    // brackets.
    EXPECT_EQ(fieldText(*probe, "offset"), "[1, 2.5, -3]");
    EXPECT_EQ(fieldText(*probe, "target"), "/Root/Child");
    EXPECT_EQ(fieldText(*probe, "title"), "Hi");
    EXPECT_EQ(fieldText(*probe, "enabled"), "true");
    // An unknown field gives nullopt, which a caller can tell from a field whose text is empty.
    EXPECT_EQ(fieldText(*probe, "nofield"), std::nullopt);
}

// Follows references through a context without a resolver: reading just queues them, and resolve
// later applies them in order. This allows a path to name an object that is created after the
// field was read.
TEST_F(FieldTest, DeferredReferencesWaitForResolve) {
    FieldContext context(engine.registry());
    ASSERT_FALSE(context.immediate());
    // The subject says which field is being read, and resolve puts it in front of its message. It
    // is therefore set again before the label is read.
    context.setSubject("field \"target\" on Probe");
    const FieldDesc* target = probe->type().field("target");
    const FieldDesc* label = probe->type().field("label");
    // Three references on three lines, so that the line given in an error can be checked.
    YAML::Node doc = YAML::Load("a: /Later\nb: /Other\nc: /Root\n");
    // Succeeds although /Later does not exist yet; a missing object cannot be reported until
    // resolve.
    EXPECT_EQ(target->read(*probe, doc["a"], context), "");
    context.setSubject("field \"label\" on Probe");
    // Also accepted for now, although Other has no Label. That becomes an error in resolve.
    EXPECT_EQ(label->read(*probe, doc["b"], context), "");
    EXPECT_EQ(context.pendingCount(), 2u);
    // The field keeps its old value while the reference waits.
    EXPECT_EQ(probe->target, nullptr);

    // The object named by the first reference is made only after it was read.
    GameObject& later = engine.world().createObject("Later", &scene);
    std::vector<GameObject*> all = {root, other, host, &later};
    // Handles /Later first and then stops at /Other with an error, so success for one reference
    // does not depend on those after it.
    auto error = context.resolve(resolverOver(all));
    ASSERT_TRUE(error.has_value());
    // Lines count from 1: the path /Other stands on the second line of the text.
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->message, "field \"label\" on Probe: /Other has no Label");
    EXPECT_EQ(probe->target, &later);  // applied before the failing one
    // The queue is emptied even after an error, so a later resolve does not meet the same failure
    // again.
    EXPECT_EQ(context.pendingCount(), 0u);

    // The same context can be used again after a failed resolve. The label stays null until the
    // next resolve and then points to Root's Label.
    EXPECT_EQ(label->read(*probe, doc["c"], context), "");
    EXPECT_EQ(probe->label, nullptr);
    EXPECT_FALSE(context.resolve(resolverOver(all)).has_value());
    EXPECT_EQ(probe->label, rootLabel);
}

// Checks the descriptions that the codec builds its messages from, then calls operations directly
// through them.
TEST_F(FieldTest, TypeBuilderDeclaresFieldsOperationsAndBases) {
    const ComponentType& probeType = ComponentType::of<Probe>();
    struct Expect {
        std::string field;
        std::string typeName;
    };
    // List types are named after their items, as in \"list of [x, y, z]\", and a reference to a
    // component after its type, as in \"Label path\". These names match the wording in the
    // rejected cases.
    for (const Expect& e : std::vector<Expect>{{"flag", "bool"},
                                               {"count", "int"},
                                               {"speed", "float"},
                                               {"tint", "colour"},
                                               {"turn", "Euler angles [x, y, z]"},
                                               {"gear", "Gear"},
                                               {"points", "list of [x, y, z]"},
                                               {"targets", "list of object path"},
                                               {"label", "Label path"},
                                               {"onFire", "list of bindings"},
                                               {"level", "int"}}) {
        const FieldDesc* f = probeType.field(e.field);
        ASSERT_NE(f, nullptr) << e.field;
        EXPECT_EQ(f->typeName, e.typeName) << e.field;
    }
    EXPECT_EQ(probeType.field("enabled"), nullptr);  // common, not the type's own
    ASSERT_NE(findField(probeType, "enabled"), nullptr);
    EXPECT_EQ(findField(probeType, "enabled")->typeName, "bool");
    // This flag decides whether a binding must have an arg or may not have one.
    EXPECT_FALSE(probeType.operation("ping")->takesInt);
    EXPECT_TRUE(probeType.operation("add")->takesInt);

    const ComponentType& fancyType = ComponentType::of<test::FancyCounter>();
    // FancyCounter offers both step and name, while Counter has no name: fields pass from a base
    // to the derived type but not the other way.
    EXPECT_NE(fancyType.field("step"), nullptr);
    EXPECT_NE(fancyType.field("name"), nullptr);
    ASSERT_NE(fancyType.operation("bump"), nullptr);
    ASSERT_NE(fancyType.operation("bumpBy"), nullptr);
    EXPECT_EQ(ComponentType::of<test::Counter>().field("name"), nullptr);

    auto& fancy = *other->addComponent<test::FancyCounter>();
    ASSERT_EQ(set(fancy, "step", "3"), "");
    // The call takes an int in either case; bump takes no argument, so 0 just fills the place.
    fancyType.operation("bump")->call(fancy, 0);
    fancyType.operation("bumpBy")->call(fancy, 2);
    // With step 3, bump adds 3 and bumpBy(2) adds 3 * 2 = 6, so the value ends at 9.
    EXPECT_EQ(fancy.value, 3 + 6);
}

}  // namespace
}  // namespace tl

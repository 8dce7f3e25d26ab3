/*
 * Checks how a YAML scene becomes objects in a world, and what is reported when it cannot. Most
 * tests pass a text through the fixture's build(), which opens a load batch, runs the builder and
 * then ends or aborts the batch, and look objects up by path afterwards. One large sample covers
 * the values that must arrive, and a table pairs broken texts with their exact line and message.
 * The remaining tests cover texture lookup, the clean-up after a failure, the need for an open
 * batch, and loading from disk, both directly and through the scene manager. Objects point back to
 * the scene they were built for, so lookups start from that scene's roots.
 */
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "probe_components.h"

namespace tl {
namespace {

using test::Probe;

// Holds one engine and one scene for each test. Tests that build several texts reuse both, which
// works because an aborted batch leaves the world as it was before.
class SceneFileTest : public ::testing::Test {
protected:
    // Probe and LifeProbe are test types, so a file naming them would fail as an unknown type
    // without this. The static awake counter is cleared because it carries over from test to test.
    SceneFileTest() {
        engine.registry().add<Probe>();
        engine.registry().add<test::LifeProbe>();
        test::LifeProbe::awakes = 0;
    }

    // Builds `text` in a load batch; on an error aborts it, as the scene manager does.
    std::optional<SceneFileError> build(const std::string& text) {
        World& world = engine.world();
        // The builder refuses to work without an open batch, so this has to come first. Objects
        // wake at endLoad() and not while the text is still being read, which is what lets an
        // error discard them unwoken.
        world.beginLoad();
        auto error = buildSceneText(text, "scenes/Test.yaml", scene, world, engine.registry());
        if (error)
            world.abortLoad();
        else
            world.endLoad();
        return error;
    }

    // Throws with the lookup's message when the path leads nowhere, so the tests can use the
    // result without a null check.
    GameObject& at(const std::string& path) {
        std::string error;
        GameObject* o = findObjectByPath(path, scene.roots(engine.world()), &error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }

    Engine engine{test::quietEngine()};
    Scene scene{"Test", -1, {}};
};

// Each value differs from its default where the tests need to see that it was read, and some keys
// are left out on purpose to show the defaults. Menu refers to objects that come later in the
// file, and the two Crates share a name so that indexed paths are used.
const char* const kSample = R"(scene: Sample
objects:
  - name: Canvas
    layer: 5
    rect: [0, 0, 1280, 720]
    components:
      - type: CanvasGroup
        alpha: 0.5
        interactable: false
    children:
      - name: Menu
        tag: MenuTag
        components:
          - type: Probe
            title: "Main"
            count: 3
            target: /World/Crate[1]      # further down the file
            label: /Canvas/Title
            pivot: /World
            targets: [/Canvas, /Canvas/Play]
            gear: High
            turn: [0, 90, 0]
          - type: LifeProbe
            enabled: false
      - name: Title
        rect: [100, 50, 300, 40]
        components:
          - type: Label
            text: "Timberline"
            fontSize: 32
            color: "#ff0000"
      - name: Play
        active: false
        components:
          - type: Button
            interactable: false
            onClick:
              - {target: /Canvas/Menu, component: Probe, op: ping}
              - {target: /Canvas/Menu, component: Probe, op: add, arg: 7}
            onPointerDown: [{target: /Canvas/Menu, component: Probe, op: add, arg: -1}]
          - type: Image
            sprite: play_button
            fillAmount: 0.25
      - name: Volume
        components:
          - type: Slider
            value: 5          # before its limits: still clamped by them, not by 0..1
            maxValue: 10
            minValue: 2
  - name: World
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    children:
      - name: Crate
        shape: {kind: box, size: [1, 2, 3], center: [0, 1, 0], color: [0.5, 0.25, 0, 1]}
      - name: Crate
        position: [0, 0, 5]
        shape: {kind: sphere}
        components:
          - type: AudioSource
            clip: thud
            volume: 0.75
            loop: true
          - type: RawImage
            color: [0, 0, 1, 0.5]
)";

// Goes through kSample from the object tree to single fields, comparing exact values where the
// file gives them exactly and using a tolerance for rotations.
TEST_F(SceneFileTest, BuildsTheTreeTheFileDescribes) {
    ASSERT_EQ(build(kSample), std::nullopt);
    World& world = engine.world();

    std::vector<std::string> order;
    // The order is depth first: a parent comes before its children, and Canvas with all its
    // children comes before World. Of two siblings with one name, the first has a plain path and
    // the second gets [1].
    for (const auto& o : world.objects()) order.push_back(pathOf(*o));
    EXPECT_EQ(order, (std::vector<std::string>{"/Canvas", "/Canvas/Menu", "/Canvas/Title",
                                               "/Canvas/Play", "/Canvas/Volume", "/World",
                                               "/World/Crate", "/World/Crate[1]"}));
    // Children belong to the scene as well as roots do.
    for (const auto& o : world.objects()) EXPECT_EQ(o->scene(), &scene);

    GameObject& canvas = at("/Canvas");
    GameObject& menu = at("/Canvas/Menu");
    GameObject& play = at("/Canvas/Play");
    GameObject& worldRoot = at("/World");
    GameObject& crate0 = at("/World/Crate");
    GameObject& crate1 = at("/World/Crate[1]");

    EXPECT_EQ(canvas.layer(), 5);
    // Canvas has layer 5, but its child stays on 0: a layer is not inherited.
    EXPECT_EQ(menu.layer(), 0);
    EXPECT_EQ(canvas.tag(), "Untagged");
    EXPECT_EQ(menu.tag(), "MenuTag");
    EXPECT_TRUE(canvas.activeSelf());
    // Play is switched off by its own flag. Menu shares the same active parent and has no active
    // key, so it stays on.
    EXPECT_FALSE(play.activeSelf());
    EXPECT_FALSE(play.activeInHierarchy());
    EXPECT_TRUE(menu.activeInHierarchy());

    // The rect is optional and is present only where the file gives one, so the assertion has to
    // precede the access below.
    ASSERT_TRUE(canvas.rect.has_value());
    EXPECT_EQ(canvas.rect->width, 1280.f);
    EXPECT_EQ(at("/Canvas/Title").rect->x, 100.f);
    EXPECT_EQ(at("/Canvas/Title").rect->height, 40.f);
    // Menu has no rect key, and it does not take over the rect of its parent.
    EXPECT_FALSE(menu.rect.has_value());

    EXPECT_EQ(worldRoot.transform().localPosition(), Vec3(1, 2, 3));
    // The file gives Euler angles in degrees and the transform keeps a rotation, so the two are
    // compared by the angle between them and not by components.
    EXPECT_LT(angleBetween(worldRoot.transform().localRotation(), fromEuler({0, 90, 0})), 1e-3f);
    EXPECT_EQ(worldRoot.transform().localScale(), Vec3(2));
    EXPECT_EQ(crate0.transform().localPosition(), Vec3(0));
    // The local value stays as written. In the world it is scaled by 2 to (0, 0, 10), turned by 90
    // degrees to (10, 0, 0) and moved by (1, 2, 3), which gives the (11, 2, 3) expected below.
    EXPECT_EQ(crate1.transform().localPosition(), Vec3(0, 0, 5));
    // Local values under a turned, scaled parent: +90 about Y takes forward to right.
    EXPECT_TRUE(approxEqual(crate1.transform().position(), Vec3(11, 2, 3)))
        << crate1.transform().position().x;

    ASSERT_TRUE(crate0.shape.has_value());
    EXPECT_EQ(crate0.shape->kind, Shape::Kind::Box);
    EXPECT_EQ(crate0.shape->size, Vec3(1, 2, 3));
    EXPECT_EQ(crate0.shape->center, Vec3(0, 1, 0));
    EXPECT_EQ(crate0.shape->color, Vec4(0.5f, 0.25f, 0.f, 1.f));
    ASSERT_TRUE(crate1.shape.has_value());
    EXPECT_EQ(crate1.shape->kind, Shape::Kind::Sphere);
    EXPECT_EQ(crate1.shape->size, Shape{}.size);  // defaults for what the file leaves out
    // An object without a shape key has no shape at all, which differs from having one with
    // default values.
    EXPECT_FALSE(worldRoot.shape.has_value());

    auto* group = canvas.getComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);

    auto* probe = menu.getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->title, "Main");
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->gear, test::Gear::High);
    // Crate[1] stands further down the file than this Probe, so the reference can be resolved only
    // after all objects exist.
    EXPECT_EQ(probe->target, &crate1);
    // The path names an object, but the field is a Label pointer, so the component of that type on
    // the object is stored.
    EXPECT_EQ(probe->label, at("/Canvas/Title").getComponent<Label>());
    // A Transform field takes the transform of the named object in the same way.
    EXPECT_EQ(probe->pivot, &worldRoot.transform());
    EXPECT_EQ(probe->targets, (std::vector<GameObject*>{&canvas, &play}));
    EXPECT_LT(angleBetween(probe->turn, fromEuler({0, 90, 0})), 1e-3f);
    // Menu's Probe has no enabled key and is therefore on, while the LifeProbe beside it is
    // switched off by the file.
    EXPECT_TRUE(probe->enabled());
    auto* life = menu.getComponent<test::LifeProbe>();
    ASSERT_NE(life, nullptr);
    EXPECT_FALSE(life->enabled());

    auto* label = at("/Canvas/Title").getComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Timberline");
    EXPECT_EQ(label->fontSize, 32.f);
    // The file writes "#ff0000" without an alpha part, and the colour comes out opaque.
    EXPECT_EQ(label->color, Vec4(1, 0, 0, 1));

    auto* button = play.getComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(button->onClick.bindings.size(), 2u);
    // The binding holds the very Probe on Menu, so invoking the event below changes the object
    // that this test inspects.
    EXPECT_EQ(button->onClick.bindings[1].target, probe);
    // Runs both bindings, ping and then add with 7. The event is invoked directly, so it does not
    // matter that Play is inactive and its button not interactable.
    button->onClick.invoke();
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->total, 7);
    button->onPointerDown.invoke();
    // onPointerDown adds -1 to the 7 already there, which also shows that a negative argument
    // survives the file.
    EXPECT_EQ(probe->total, 6);
    // An event that the file does not mention has no bindings.
    EXPECT_TRUE(button->onPointerUp.bindings.empty());

    auto* image = play.getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "play_button");
    EXPECT_EQ(image->fillAmount, 0.25f);

    auto* slider = at("/Canvas/Volume").getComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minValue, 2.f);
    EXPECT_EQ(slider->maxValue, 10.f);
    // The value is written before its limits. Clamped at once to 0..1 it would have become 1; that
    // it is still 5 shows that the limits 2 and 10 were in force when it was applied.
    EXPECT_EQ(slider->value(), 5.f);

    auto* audio = crate1.getComponent<AudioSource>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->clip, "thud");
    EXPECT_EQ(audio->volume, 0.75f);
    EXPECT_TRUE(audio->loop);
    // This key is absent from the file, so the component's default shows here.
    EXPECT_FALSE(audio->playOnAwake);
    auto* raw = crate1.getComponent<RawImage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->color, Vec4(0, 0, 1, 0.5f));
}

// A key with nothing after it is a YAML null and counts as an empty list, for objects as well as
// for components. The object with nothing but a name then shows the defaults of the other keys.
TEST_F(SceneFileTest, EmptyObjectListsAndDefaultsAreFine) {
    EXPECT_EQ(build("objects: []\n"), std::nullopt);
    EXPECT_EQ(build("objects:\n"), std::nullopt);
    EXPECT_TRUE(engine.world().objects().empty());
    ASSERT_EQ(build("objects:\n  - name: Lone\n    components:\n    children: []\n"), std::nullopt);
    GameObject& lone = at("/Lone");
    EXPECT_EQ(lone.tag(), "Untagged");
    EXPECT_EQ(lone.layer(), 0);
    EXPECT_TRUE(lone.activeSelf());
    EXPECT_EQ(lone.transform().localPosition(), Vec3(0));
    // The default scale is 1 on each axis; zero would make the object vanish.
    EXPECT_EQ(lone.transform().localScale(), Vec3(1));
    EXPECT_FALSE(lone.shape.has_value());
    EXPECT_TRUE(lone.components().empty());
}

// One broken text with the place and message it must produce.
struct ErrorCase {
    const char* what;
    std::string text;
    // Counted from 1, as an editor shows it.
    int line;
    // Left empty where the wording is the YAML parser's own; the test then asks only that there is
    // some message.
    std::string message;
};

TEST_F(SceneFileTest, ReportsOneErrorWithFileLineAndWhatIsWrong) {
    const std::string nested = [] {
        // 101 levels of children, one object each.
        std::string s = "objects:\n";
        std::string indent = "  ";
        for (int i = 0; i < 101; ++i) {
            s += indent + "- name: L" + std::to_string(i) + "\n";
            s += indent + "  children:\n";
            // A child's dash goes two columns right of its parent's children key, which is four
            // columns right of the parent's dash. With less indentation the object would not nest.
            indent += "    ";
        }
        return s;
    }();
    const std::vector<ErrorCase> cases = {
        {"empty file", "", 1, "the file is empty; a scene file is a map with an \"objects\" list"},
        {"only a comment", "# nothing here\n", 1,
         "the file is empty; a scene file is a map with an \"objects\" list"},
        {"a scalar document", "just words", 1,
         "expected a map with an \"objects\" list at the top, got \"just words\""},
        {"a list document", "- name: A\n", 1,
         "expected a map with an \"objects\" list at the top, got a list"},
        {"no objects", "scene: X\n", 1, "no \"objects\" list"},
        {"scene not a name", "scene: [X]\nobjects: []\n", 1, "scene: expected a name, got a list"},
        {"unknown top key", "objects: []\nobject: []\n", 2,
         "unknown key \"object\" at the top (a scene file has scene and objects)"},
        {"objects not a list", "objects: 5\n", 1, "objects: expected a list of objects, got \"5\""},
        {"object not a map", "objects:\n  - 5\n", 2,
         "expected an object (a map with a name), got \"5\""},
        {"object without a name", "objects:\n  - tag: X\n", 2, "an object needs a name"},
        {"name not a string", "objects:\n  - name: [A]\n", 2,
         "name: expected a string, got a list"},
        {"empty name", "objects:\n  - name: \"\"\n", 2, "an object name cannot be empty"},
        {"name with a slash", "objects:\n  - name: a/b\n", 2,
         "object name \"a/b\" contains /, which object paths cannot express"},
        {"unknown key on an object",
         "objects:\n  - name: Canvas\n    children:\n      - name: Panel\n        positon: [0, 0, "
         "0]\n",
         5, "unknown key \"positon\" on object /Canvas/Panel"},
        {"duplicate key", "objects:\n  - name: A\n    layer: 1\n    layer: 2\n", 4,
         "duplicate key \"layer\" on object /A"},
        {"layer too high", "objects:\n  - name: A\n    layer: 32\n", 3,
         "layer of /A: 32 is out of range 0..31"},
        {"layer negative", "objects:\n  - name: A\n    layer: -1\n", 3,
         "layer of /A: -1 is out of range 0..31"},
        {"layer huge", "objects:\n  - name: A\n    layer: 99999999999999999999\n", 3,
         "layer of /A: \"99999999999999999999\" is out of range for an int "
         "(-2147483648..2147483647)"},
        {"layer not an int", "objects:\n  - name: A\n    layer: 1.5\n", 3,
         "layer of /A: expected an int, got \"1.5\""},
        {"active not a bool", "objects:\n  - name: A\n    active: maybe\n", 3,
         "active of /A: expected true or false, got \"maybe\""},
        {"empty tag", "objects:\n  - name: A\n    tag: \"\"\n", 3,
         "tag of /A: a tag cannot be empty"},
        {"short position", "objects:\n  - name: A\n    position: [1, 2]\n", 3,
         "position of /A: expected [x, y, z], got 2 items"},
        {"bad item of a block list",
         "objects:\n  - name: A\n    scale:\n      - 1\n      - two\n      - 3\n", 5,
         "scale of /A: [x, y, z] item 1: expected a number, got \"two\""},
        {"huge rotation", "objects:\n  - name: A\n    rotation: [0, 1e99, 0]\n", 3,
         "rotation of /A: [x, y, z] item 1: \"1e99\" is out of range for a float"},
        {"unknown shape kind", "objects:\n  - name: A\n    shape: {kind: cone}\n", 3,
         "shape of /A kind: unknown shape kind \"cone\" (one of: box, cylinder, sphere)"},
        {"unknown shape key",
         "objects:\n  - name: A\n    shape:\n      kind: box\n      radius: 2\n", 5,
         "shape of /A: unknown key \"radius\" (a shape has kind, size, center, color, texture, "
         "tiling and uvOffset)"},
        {"unknown texture",
         "objects:\n  - name: A\n    shape:\n      kind: box\n      texture: marble\n", 5,
         "unknown texture \"marble\" (no marble.png in scenes/textures)"},
        {"texture name that is a path",
         "objects:\n  - name: A\n    shape: {kind: box, texture: ../sprites/lock}\n", 3,
         "unknown texture \"../sprites/lock\" (no ../sprites/lock.png in scenes/textures)"},
        {"short tiling", "objects:\n  - name: A\n    shape: {kind: box, tiling: [2]}\n", 3,
         "shape of /A tiling: expected [x, y], got 1 items"},
        {"shape colour out of range",
         "objects:\n  - name: A\n    shape: {kind: box, color: [2, 0, 0, 1]}\n", 3,
         "shape of /A color: colour item 0 \"2\" is outside 0..1"},
        {"negative rect", "objects:\n  - name: A\n    rect: [0, 0, -1, 5]\n", 3,
         "rect of /A: width and height cannot be negative"},
        {"short rect", "objects:\n  - name: A\n    rect: [1, 2, 3]\n", 3,
         "rect of /A: expected [x, y, width, height], got 3 items"},
        {"children not a list", "objects:\n  - name: A\n    children: 5\n", 3,
         "children of /A: expected a list of objects, got \"5\""},
        {"components not a list", "objects:\n  - name: A\n    components: {type: Label}\n", 3,
         "components of /A: expected a list of components, got a map"},
        {"unknown component type", "objects:\n  - name: A\n    components:\n      - type: Buton\n",
         4, "unknown component type \"Buton\""},
        {"component without a type", "objects:\n  - name: A\n    components:\n      - text: hi\n",
         4, "a component needs a type"},
        {"component not a map", "objects:\n  - name: A\n    components:\n      - Label\n", 4,
         "expected a component (a map with a type), got \"Label\""},
        {"unknown field",
         "scene: MainMenu\nobjects:\n  - name: Canvas\n    children:\n      - name: Title\n"
         "        components:\n          - type: Label\n            text: \"Play\"\n"
         "            fontSize: 20\n\n            # a typo follows\n            txet: \"Play\"\n",
         12, "unknown field \"txet\" on Label"},
        {"duplicate field",
         "objects:\n  - name: A\n    components:\n      - type: Label\n        text: a\n"
         "        text: b\n",
         6, "duplicate field \"text\" on Label"},
        {"wrong value type",
         "objects:\n  - name: A\n    components:\n      - type: Label\n        fontSize: big\n", 5,
         "field \"fontSize\" on Label: expected a number, got \"big\""},
        {"bad enabled flag",
         "objects:\n  - name: A\n    components:\n      - type: Label\n        enabled: no\n", 5,
         "field \"enabled\" on Label: expected true or false, got \"no\""},
        {"bad enum name",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        gear: Fast\n", 5,
         "field \"gear\" on Probe: unknown Gear \"Fast\" (one of: Low, High, Reverse)"},
        {"missing reference",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        title: x\n"
         "        target: /A/Nowhere\n  - name: B\n",
         6, "field \"target\" on Probe: no object Nowhere under /A"},
        {"reference index past the siblings",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        target: /B[1]\n"
         "  - name: B\n",
         5, "field \"target\" on Probe: only 1 object named B under /"},
        {"reference in a list",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        targets:\n"
         "          - /A\n          - /Gone\n",
         7, "field \"targets\" on Probe: item 1: no object Gone under /"},
        {"reference to a missing component",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        label: /A\n", 5,
         "field \"label\" on Probe: /A has no Label"},
        {"reference not a path",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n        target: A\n", 5,
         "field \"target\" on Probe: object path \"A\" does not start with /"},
        {"binding to a missing object",
         "objects:\n  - name: A\n    components:\n      - type: Button\n        onClick:\n"
         "          - component: Probe\n            op: ping\n            target: /A/Missing\n",
         8, "field \"onClick\" on Button: binding 0: no object Missing under /A"},
        {"binding to a missing component type",
         "objects:\n  - name: A\n    components:\n      - type: Button\n        onClick:\n"
         "          - target: /A\n            component: Nope\n            op: ping\n",
         7, "field \"onClick\" on Button: binding 0: unknown component type \"Nope\""},
        {"binding to a missing operation",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n      - type: Button\n"
         "        onPointerUp: [{target: /A, component: Probe, op: pong}]\n",
         6, "field \"onPointerUp\" on Button: binding 0: Probe has no operation \"pong\""},
        {"binding without its arg",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n      - type: Button\n"
         "        onClick:\n          - {target: /A, component: Probe, op: ping}\n"
         "          - {target: /A, component: Probe, op: add}\n",
         8, "field \"onClick\" on Button: binding 1: add of Probe takes an int: give it as arg"},
        {"binding with an arg it cannot take",
         "objects:\n  - name: A\n    components:\n      - type: Probe\n      - type: Button\n"
         "        onClick:\n          - target: /A\n            component: Probe\n"
         "            op: ping\n            arg: 3\n",
         10, "field \"onClick\" on Button: binding 0: ping of Probe takes no argument"},
        {"binding target without the component",
         "objects:\n  - name: A\n    components:\n      - type: Button\n"
         "        onClick: [{target: /B, component: Probe, op: ping}]\n  - name: B\n",
         5, "field \"onClick\" on Button: binding 0: /B has no Probe"},
        {"too deep", nested, 202, "objects nested deeper than 100 levels"},
        {"bad YAML: nested too deeply",
         "objects:\n  - name: A\n    position: " + std::string(5000, '[') + std::string(5000, ']') +
             "\n",
         3, "values nested too deeply"},
        {"bad YAML: unclosed list", "objects:\n  - name: A\n    position: [1, 2\n", 4,
         "end of sequence flow not found"},
        {"bad YAML: tab indentation", "objects:\n\t- name: A\n", 2, ""},
    };
    // The cases share one world and one scene. build() aborts the batch on an error, so each case
    // starts from an empty world, and the last check in the loop confirms that.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto error = build(c.text);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, "scenes/Test.yaml");
        EXPECT_EQ(error->line, c.line);
        // The tab case leaves the wording open but still requires a message.
        if (!c.message.empty())
            EXPECT_EQ(error->message, c.message);
        else
            EXPECT_FALSE(error->message.empty());
        // text() joins file, line and message in the form file:line: message that editors and
        // compilers use.
        EXPECT_EQ(error->text(),
                  "scenes/Test.yaml:" + std::to_string(c.line) + ": " + error->message);
        EXPECT_TRUE(engine.world().objects().empty());
    }
}

// Texture names are checked against the scenes directory's textures/ folder as the file
// loads, so a misspelt one stops the load instead of drawing a plain shape.
TEST_F(SceneFileTest, ShapesNameTexturesOfTheScenesDirectoryWithTilingAndOffset) {
    namespace fs = std::filesystem;
    // The process id separates test runs that overlap in the shared temporary directory.
    const fs::path dir = fs::temp_directory_path() / ("tl-textures-" + std::to_string(getpid()));
    fs::create_directories(dir / "textures");
    // The content is no image at all. The build passes with it because only the presence of
    // textures/bark.png is checked, and decoding is no part of loading a scene.
    std::ofstream(dir / "textures" / "bark.png") << "the loader only looks for the file";
    const std::string text =
        "objects:\n"
        "  - name: Log\n"
        "    shape: {kind: cylinder, texture: bark, tiling: [2, 4], uvOffset: [0.5, 0]}\n"
        "  - name: Plain\n"
        "    shape: {kind: box, texture: ~}\n"
        "  - name: Typo\n"
        "    shape: {kind: box, texture: brak}\n";
    World& world = engine.world();
    // This test opens its batches itself because it passes another file name and a scenes
    // directory, which build() does not.
    world.beginLoad();
    // The file may live anywhere (a test scene); textures come from the scenes directory.
    auto error = buildSceneText(text, "/elsewhere/Test.yaml", scene, world, engine.registry(), dir);
    // A failure is expected, so the batch is aborted without looking at the result. The Log and
    // Plain objects read before the typo go with it, and the second build starts from nothing.
    world.abortLoad();
    ASSERT_TRUE(error);
    // The message names the folder that was searched, which comes from the directory argument and
    // not from /elsewhere.
    EXPECT_EQ(error->text(), "/elsewhere/Test.yaml:7: unknown texture \"brak\" (no brak.png in " +
                                 (dir / "textures").string() + ")");

    world.beginLoad();
    // Everything before the Typo entry remains, that is the objects Log and Plain.
    error = buildSceneText(text.substr(0, text.find("  - name: Typo")), "/elsewhere/Test.yaml",
                           scene, world, engine.registry(), dir);
    world.endLoad();
    // Removed before the assertions, so a failing one does not leave the directory behind. The
    // checks below read only names and numbers already in the shapes.
    fs::remove_all(dir);
    ASSERT_FALSE(error) << error->text();
    const Shape& log = *at("/Log").shape;
    EXPECT_EQ(log.texture, "bark");
    EXPECT_EQ(log.tiling, Vec2(2, 4));
    EXPECT_EQ(log.uvOffset, Vec2(0.5f, 0));
    const Shape& plain = *at("/Plain").shape;
    // The file writes ~, a YAML null, which means no texture and is not looked up as a file.
    EXPECT_TRUE(plain.texture.empty());
    // Tiling and offset are left out for Plain, so these are the defaults: one repeat on each axis
    // and no shift.
    EXPECT_EQ(plain.tiling, Vec2(1, 1));
    EXPECT_EQ(plain.uvOffset, Vec2(0, 0));
}

// Separates what a failed batch made from what was there before, and then checks that the same
// world can load again.
TEST_F(SceneFileTest, AFailedLoadLeavesNothingAndWakesNothing) {
    // Made outside any batch, so aborting the load below must leave it alone.
    GameObject& before = engine.world().createObject("Before");
    // Everything builds; the last reference fails only when references are resolved.
    const std::string text =
        "objects:\n"
        "  - name: A\n"
        "    components: [{type: LifeProbe}, {type: Probe, target: /A/Child}]\n"
        "    children:\n"
        "      - name: B\n"
        "        components: [{type: LifeProbe}]\n";
    auto error = build(text);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 3);
    ASSERT_EQ(engine.world().objects().size(), 1u);
    // Comparing addresses shows that the object left over is the original one and not a new object
    // in its place.
    EXPECT_EQ(engine.world().objects().front().get(), &before);
    // Both A and B carried a LifeProbe, and neither may wake.
    EXPECT_EQ(test::LifeProbe::awakes, 0);

    // The world is usable afterwards: a good file loads and comes to life.
    ASSERT_EQ(build("objects:\n  - name: A\n    components: [{type: LifeProbe}]\n"), std::nullopt);
    // The count comes from the good load alone. Had the failed batch left a LifeProbe waiting,
    // this load would have woken it too and the count would be higher.
    EXPECT_EQ(test::LifeProbe::awakes, 1);
    // The object made before the loads, and the new A.
    EXPECT_EQ(engine.world().objects().size(), 2u);
}

// Calls the builder directly, since build() would open a batch. The text is valid, so the missing
// batch is the only reason for the error, and no objects may be left in the world.
TEST_F(SceneFileTest, NeedsAnOpenLoadBatch) {
    auto error = buildSceneText(kSample, "x.yaml", scene, engine.world(), engine.registry());
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(engine.world().objects().empty());
}

// First uses the builder on files, with batches opened by hand, and then the scene manager, which
// needs no batch from its caller.
TEST_F(SceneFileTest, ReadsFilesAndReportsMissingOnes) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tl_scene_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before they are read.
        std::ofstream(dir / "Good.yaml") << kSample;
        std::ofstream(dir / "Bad.yaml") << "objects:\n  - name: A\n    layer: 99\n";
    }
    engine.world().beginLoad();
    EXPECT_EQ(buildSceneFile(dir / "Good.yaml", scene, engine.world(), engine.registry()),
              std::nullopt);
    // The build succeeded, but it is dropped all the same, so the later checks for an empty world
    // are not disturbed by it.
    engine.world().abortLoad();

    engine.world().beginLoad();
    auto missing = buildSceneFile(dir / "Nope.yaml", scene, engine.world(), engine.registry());
    engine.world().abortLoad();
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->line, 0);
    EXPECT_EQ(missing->text(),
              (dir / "Nope.yaml").string() + ": cannot read (No such file or directory)");

    // Through the scene manager: the error names the file and line, and nothing loads.
    EXPECT_FALSE(engine.scenes().loadFileNow(dir / "Bad.yaml"));
    // The manager returns only true or false and keeps the text of the error for the caller to
    // fetch.
    ASSERT_TRUE(engine.scenes().lastError().has_value());
    EXPECT_EQ(*engine.scenes().lastError(),
              (dir / "Bad.yaml").string() + ":3: layer of /A: 99 is out of range 0..31");
    // A refused file leaves no objects, even though A had a valid name and failed only on its
    // layer.
    EXPECT_TRUE(engine.world().objects().empty());
    EXPECT_TRUE(engine.scenes().loadFileNow(dir / "Good.yaml"));
    // The manager loads into a scene of its own, so the roots come from its active scene and not
    // from the fixture's. The failed load before this one does not keep a good file from loading.
    EXPECT_NE(
        findObjectByPath("/World/Crate[1]", engine.scenes().activeScene()->roots(engine.world())),
        nullptr);
    // Last, because the loads above still read from this directory.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl

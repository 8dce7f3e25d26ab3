// Scene files that place other scene files: overrides, paths into and inside instances,
// nesting, and errors that name both files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "probe_components.h"

namespace tl {
namespace {

using test::Probe;

// Each prefab line is numbered in the messages the tests expect; keep them in place.
const char* const kCrane = R"(scene: Crane
objects:
  - name: Crane
    position: [0, 1, 0]
    components:
      - {type: Probe, title: crane, target: /Crane/Tower/Hook}
    children:
      - name: Tower
        position: [0, 5, 0]
        components: [{type: Probe, count: 2}, {type: Probe, count: 3}, {type: LifeProbe}]
        children:
          - name: Hook
            active: false
)";

// Places the crane twice and reaches into both from outside.
const char* const kLevel = R"(objects:
  - name: Level3
    children:
      - prefab: prefabs/crane.yaml
        name: CraneA
        position: [10, 0, 0]
        rotation: [0, 90, 0]
        active: false
        overrides:
          - object: /Crane/Tower
            position: [0, 7, 0]
            components:
              - {type: "Probe[1]", count: 30, target: /Level3/CraneB/Tower}
          - object: /Crane/Tower/Hook
            active: true
      - prefab: prefabs/crane.yaml
        name: CraneB
      - name: After
  - name: Watcher
    components:
      - {type: Probe, target: /Level3/CraneA/Tower/Hook}
)";

// Each test gets a fresh engine, scene and directory, because gtest constructs the fixture anew
// for each TEST_F. The directory name depends only on the process id, so tests of one run reuse it
// in turn and rely on the destructor having emptied it.
class PrefabTest : public ::testing::Test {
protected:
    // The component types must be registered before a build, since scene files name them by
    // string. The awake counter is static and outlives the fixture, so it is set back to zero
    // here; otherwise the counts of an earlier test would leak into this one.
    PrefabTest() {
        engine.registry().add<Probe>();
        engine.registry().add<test::LifeProbe>();
        test::LifeProbe::awakes = 0;
        // Creating the nested folder creates `dir` as well, so files can be written to both.
        std::filesystem::create_directories(dir / "prefabs");
    }
    // The recursive removal also takes whatever files a test wrote, and runs after a failed
    // assertion too.
    ~PrefabTest() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a build reads it. An existing file is replaced. The parent folder has to exist already: the
    // stream does not create it, and a failed open is not reported here.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }

    // Builds `text` as scenes/L.yaml with `dir` as the scenes directory, in a load batch.
    std::optional<SceneFileError> build(const std::string& text) {
        World& world = engine.world();
        // The batch has to be open before the builder runs. It is then closed in one of two ways:
        // an error discards what was built, and success lets the new objects come to life.
        world.beginLoad();
        auto error = buildSceneText(text, "scenes/L.yaml", scene, world, engine.registry(), dir);
        if (error)
            world.abortLoad();
        else
            world.endLoad();
        return error;
    }

    // "" when `text` builds, else the error.
    std::string buildError(const std::string& text) {
        // Comparing a string with "" makes a failed expectation print the loader's own message,
        // which a bare optional would not do.
        auto error = build(text);
        return error ? error->text() : "";
    }

    // Looks a path up from the roots of the fixture's scene. A missing object throws with the
    // lookup's explanation instead of returning null, so callers can use the reference directly
    // and a wrong path ends the test.
    GameObject& at(const std::string& path) {
        std::string error;
        GameObject* o = findObjectByPath(path, scene.roots(engine.world()), &error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }
    // `index` counts the Probes of one object in component order and skips other types. On
    // /Crane/Tower, 0 is the Probe with count 2 and 1 the one with count 3; the LifeProbe has no
    // index. An index past the last Probe throws from at().
    Probe& probe(const std::string& path, std::size_t index = 0) {
        std::vector<Probe*> probes;
        for (const auto& c : at(path).components())
            if (auto* p = dynamic_cast<Probe*>(c.get())) probes.push_back(p);
        return *probes.at(index);
    }

    Engine engine{test::quietEngine()};
    Scene scene{"L", -1, {}};
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tl_prefab_test_" + std::to_string(::getpid()));
};

// One build of kLevel covers the placement's own keys, overrides, references and activation.
// CraneA is changed and CraneB is placed plain, so a change that reached the shared prefab data
// would show up on CraneB.
TEST_F(PrefabTest, InstancesTakeTheirOverridesAndStayIndependent) {
    write("prefabs/crane.yaml", kCrane);
    ASSERT_EQ(buildError(kLevel), "");

    // The roots take the placements' places among their siblings, under their new names.
    const Transform& level = at("/Level3").transform();
    // Two placements and one ordinary object, in file order. The placed roots add no wrapper
    // object of their own.
    ASSERT_EQ(level.childCount(), 3);
    EXPECT_EQ(level.child(0)->gameObject().name(), "CraneA");
    EXPECT_EQ(level.child(1)->gameObject().name(), "CraneB");
    EXPECT_EQ(level.child(2)->gameObject().name(), "After");
    // Level3, three objects for each of the two cranes, After and Watcher: 1 + 3 + 3 + 1 + 1 = 9.
    EXPECT_EQ(engine.world().objects().size(), 9u);

    // The placement's own keys replace the root's; the other instance keeps the prefab's.
    GameObject& a = at("/Level3/CraneA");
    GameObject& b = at("/Level3/CraneB");
    EXPECT_EQ(a.transform().localPosition(), Vec3(10, 0, 0));
    // The angle is compared with a tolerance because it is read back from the rotation as floating
    // point, not stored as the 90 of the file.
    EXPECT_NEAR(a.transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_FALSE(a.activeSelf());
    // This is the position the prefab gives its root, which stands because CraneB's placement
    // writes none.
    EXPECT_EQ(b.transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_TRUE(b.activeSelf());

    // Overrides inside: a transform, an active flag, a field of the second Probe.
    EXPECT_EQ(at("/Level3/CraneA/Tower").transform().localPosition(), Vec3(0, 7, 0));
    EXPECT_EQ(at("/Level3/CraneB/Tower").transform().localPosition(), Vec3(0, 5, 0));
    // This is the object's own flag. The override turns Hook on, although Hook still sits under
    // the inactive CraneA.
    EXPECT_TRUE(at("/Level3/CraneA/Tower/Hook").activeSelf());
    EXPECT_FALSE(at("/Level3/CraneB/Tower/Hook").activeSelf());
    // The override names "Probe[1]", which is the second Probe counted from zero. The first keeps
    // 2, the second goes from 3 to 30, and CraneB's second Probe keeps 3.
    EXPECT_EQ(probe("/Level3/CraneA/Tower", 0).count, 2);
    EXPECT_EQ(probe("/Level3/CraneA/Tower", 1).count, 30);
    EXPECT_EQ(probe("/Level3/CraneB/Tower", 1).count, 3);
    EXPECT_EQ(probe("/Level3/CraneB/Tower", 1).target, nullptr);

    // References: inside each instance to its own objects, from outside by path.
    EXPECT_EQ(probe("/Level3/CraneA").target, &at("/Level3/CraneA/Tower/Hook"));
    // The prefab writes /Crane/Tower/Hook with its own root name. That path resolves within the
    // instance, whatever the placement calls the root.
    EXPECT_EQ(probe("/Level3/CraneB").target, &at("/Level3/CraneB/Tower/Hook"));
    // A path written in an override belongs to the level file, so it starts at the level's roots
    // and can reach the other instance.
    EXPECT_EQ(probe("/Level3/CraneA/Tower", 1).target, &at("/Level3/CraneB/Tower"));
    EXPECT_EQ(probe("/Watcher").target, &at("/Level3/CraneA/Tower/Hook"));

    // Only the active instance comes to life.
    EXPECT_EQ(test::LifeProbe::awakes, 1);
    EXPECT_TRUE(at("/Level3/CraneB/Tower").activeInHierarchy());
    EXPECT_FALSE(at("/Level3/CraneA/Tower").activeInHierarchy());
}

// Three files deep: the level places an excavator, which places a bucket under the name Arm. Both
// outer files override the same Probe, and the excavator is then built as a scene by itself.
TEST_F(PrefabTest, NestedPrefabsAndPrefabsLoadedOnTheirOwn) {
    write("prefabs/bucket.yaml",
          "objects:\n"
          "  - name: Bucket\n"
          "    components: [{type: Probe, count: 1, target: /Bucket/Tooth}]\n"
          "    children: [{name: Tooth}]\n");
    // The override here has no object key, so it applies to the root of the placed bucket. It
    // raises that Probe's count from 1 to 5.
    write("prefabs/excavator.yaml",
          "objects:\n"
          "  - name: Excavator\n"
          "    components: [{type: Probe, target: /Excavator/Body/Arm/Tooth}]\n"
          "    children:\n"
          "      - name: Body\n"
          "        children:\n"
          "          - prefab: prefabs/bucket.yaml\n"
          "            name: Arm\n"
          "            position: [0, 2, 3]\n"
          "            overrides: [{components: [{type: Probe, count: 5}]}]\n");
    // The first placement keeps the prefab's root name, Excavator, and the second renames it. The
    // leading ./ of the second path still leads to the same file. Paths in the outer override use
    // the name Arm, which the excavator's file gave the bucket.
    ASSERT_EQ(buildError("objects:\n"
                         "  - prefab: prefabs/excavator.yaml\n"
                         "    overrides:\n"
                         "      - object: /Excavator/Body/Arm\n"
                         "        components: [{type: Probe, title: outer}]\n"
                         "  - prefab: ./prefabs/excavator.yaml\n"
                         "    name: Second\n"
                         "  - name: Watcher\n"
                         "    components: [{type: Probe, target: /Second/Body/Arm/Tooth}]\n"),
              "");
    EXPECT_EQ(at("/Excavator/Body/Arm").transform().localPosition(), Vec3(0, 2, 3));
    // The inner override set the count and the outer one set the title. Both hold on one Probe, so
    // the outer override changes just the fields it lists.
    EXPECT_EQ(probe("/Excavator/Body/Arm").count, 5);
    EXPECT_EQ(probe("/Excavator/Body/Arm").title, "outer");
    // The title was overridden for the first excavator alone.
    EXPECT_EQ(probe("/Second/Body/Arm").title, "");
    // Bucket's own file wrote /Bucket/Tooth, and the reference survives the renaming to Arm.
    EXPECT_EQ(probe("/Excavator/Body/Arm").target, &at("/Excavator/Body/Arm/Tooth"));
    // The excavator's reference into its bucket's instance, made before it was renamed Arm
    // by a path the excavator's file writes.
    EXPECT_EQ(probe("/Second").target, &at("/Second/Body/Arm/Tooth"));
    EXPECT_EQ(probe("/Watcher").target, &at("/Second/Body/Arm/Tooth"));

    // A prefab is a scene file: loaded on its own, its own prefabs come from the scenes
    // directory too.
    Scene alone{"Excavator", -1, {}};
    engine.world().beginLoad();
    // The last argument is the scenes directory, not the folder of the file. The excavator asks
    // for prefabs/bucket.yaml, which would be looked for in prefabs/prefabs if it were taken
    // relative to the excavator's own folder.
    auto error = buildSceneFile(dir / "prefabs/excavator.yaml", alone, engine.world(),
                                engine.registry(), dir);
    engine.world().endLoad();
    ASSERT_FALSE(error) << error->text();
    // The world still holds the objects of the earlier build. Asking for the roots of `alone`
    // leaves those out, so one root is expected.
    std::vector<GameObject*> roots = alone.roots(engine.world());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(findObjectByPath("/Excavator/Body/Arm/Tooth", roots), nullptr);
}

// One failing level with the files it needs. The level is written as L.yaml in the scenes
// directory before it is built.
struct PrefabErrorCase {
    const char* what;
    // Path relative to the scenes directory, mapped to the file's text. Paths have to stay in
    // prefabs/, the one subfolder the loop creates.
    std::map<std::string, std::string> files;
    std::string level;
    std::string text;  // the whole error; DIR stands for the scenes directory
};

// Checks whole error texts. For an error inside a prefab the message gives the line of the
// placement and then the line in the placed file, with one such step for each level of nesting.
// For an override it gives the line in the level and, in brackets, the line where the prefab
// defines the object.
TEST_F(PrefabTest, ErrorsNameBothFilesAndLinesAndLoadNothing) {
    const std::string crane = kCrane;
    const std::string placeCrane =
        "objects:\n  - name: Level\n    children:\n"
        "      - prefab: prefabs/crane.yaml\n";
    const std::vector<PrefabErrorCase> cases = {
        {"missing prefab",
         {},
         "objects:\n  - prefab: prefabs/nope.yaml\n",
         "DIR/L.yaml:2: prefab prefabs/nope.yaml: no such file DIR/prefabs/nope.yaml"},
        {"absolute path",
         {},
         "objects:\n  - prefab: /etc/passwd\n",
         "DIR/L.yaml:2: prefab /etc/passwd: the path is absolute; a prefab path is relative "
         "to the scenes directory"},
        {"escaping the scenes directory",
         {},
         "objects:\n  - prefab: prefabs/../../secret.yaml\n",
         "DIR/L.yaml:2: prefab prefabs/../../secret.yaml: the path leaves the scenes "
         "directory"},
        {"not a path",
         {},
         "objects:\n  - prefab: [a]\n",
         "DIR/L.yaml:2: prefab: expected a path like prefabs/crane.yaml, got a list"},
        {"unknown field inside the prefab",
         {{"prefabs/bad.yaml",
           "objects:\n  - name: Bad\n    components:\n"
           "      - {type: Probe, foo: 1}\n"}},
         "objects:\n  - name: A\n  - prefab: prefabs/bad.yaml\n",
         "DIR/L.yaml:3: in prefab prefabs/bad.yaml:4: unknown field \"foo\" on Probe"},
        {"YAML error inside the prefab",
         {{"prefabs/bad.yaml", "objects:\n  - name: [Bad\n"}},
         "objects:\n  - prefab: prefabs/bad.yaml\n",
         "DIR/L.yaml:2: in prefab prefabs/bad.yaml:3: end of sequence flow not found"},
        {"error two prefabs down",
         {{"prefabs/outer.yaml",
           "objects:\n  - name: Outer\n    children:\n"
           "      - prefab: prefabs/bad.yaml\n"},
          {"prefabs/bad.yaml", "objects:\n  - name: Bad\n    layer: 40\n"}},
         "objects:\n  - prefab: prefabs/outer.yaml\n",
         "DIR/L.yaml:2: in prefab prefabs/outer.yaml:4: in prefab prefabs/bad.yaml:3: "
         "layer of /Bad: 40 is out of range 0..31"},
        {"a prefab's reference leaves its instance",
         {{"prefabs/ref.yaml",
           "objects:\n  - name: R\n    components: [{type: Probe, target: /Level}]\n"}},
         "objects:\n  - name: Level\n    children: [{prefab: prefabs/ref.yaml}]\n",
         "DIR/L.yaml:3: in prefab prefabs/ref.yaml:3: field \"target\" on Probe: no object "
         "Level under /"},
        {"cycle",
         {{"prefabs/a.yaml",
           "objects:\n  - name: A\n    children:\n"
           "      - prefab: prefabs/b.yaml\n"},
          {"prefabs/b.yaml", "objects:\n  - prefab: prefabs/a.yaml\n"}},
         "objects:\n  - prefab: prefabs/a.yaml\n",
         "DIR/L.yaml:2: in prefab prefabs/a.yaml:4: in prefab prefabs/b.yaml:2: prefab "
         "prefabs/a.yaml places itself: prefabs/a.yaml -> prefabs/b.yaml -> prefabs/a.yaml"},
        {"a file placing itself",
         {},
         "objects:\n  - prefab: L.yaml\n",
         "DIR/L.yaml:2: prefab L.yaml places itself: L.yaml -> L.yaml"},
        {"override: unknown field",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n          - object: /Crane/Tower\n"
                      "            components: [{type: Probe, foo: 1}]\n",
         "DIR/L.yaml:7: override of /Crane/Tower (prefabs/crane.yaml:8): unknown field "
         "\"foo\" on Probe"},
        {"override: bad value",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n          - object: /Crane/Tower/Hook\n"
                      "            position: [1, 2]\n",
         "DIR/L.yaml:7: override of /Crane/Tower/Hook (prefabs/crane.yaml:12): position: "
         "expected [x, y, z], got 2 items"},
        {"override: no such object",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n          - {object: /Crane/Towr, active: false}\n",
         "DIR/L.yaml:6: override in prefab prefabs/crane.yaml: no object Towr under /Crane"},
        {"override: no such component",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n          - object: /Crane/Tower\n"
                      "            components:\n              - {type: \"Probe[2]\", count: 1}\n",
         "DIR/L.yaml:8: override of /Crane/Tower (prefabs/crane.yaml:8): no Probe[2] on it "
         "(it has 2)"},
        {"override: a reference to nothing",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n"
                      "          - components: [{type: Probe, target: /Level/Crane/Nope}]\n",
         "DIR/L.yaml:6: override of /Crane (prefabs/crane.yaml:3): field \"target\" on Probe: "
         "no object Nope under /Level/Crane"},
        {"override: unknown key",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        overrides:\n          - {children: []}\n",
         "DIR/L.yaml:6: override of /Crane (prefabs/crane.yaml:3): unknown key \"children\" "
         "(an override takes object, components and the keys of an object but name and "
         "children)"},
        {"placement adds components",
         {{"prefabs/crane.yaml", crane}},
         placeCrane + "        components: []\n",
         "DIR/L.yaml:5: a prefab placement cannot add components; change the prefab's own "
         "ones through overrides"},
        {"root keys for a prefab with two roots",
         {{"prefabs/two.yaml", "objects: [{name: A}, {name: B}]\n"}},
         "objects:\n  - prefab: prefabs/two.yaml\n    position: [1, 2, 3]\n",
         "DIR/L.yaml:3: prefab prefabs/two.yaml has 2 root objects; a placement's position "
         "is for a prefab with one (set several roots through overrides)"},
    };
    for (const PrefabErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse names such as prefabs/bad.yaml. Wiping the folder keeps a case from finding
        // a file left by an earlier one, and it is made again at once because write() does not
        // create folders.
        std::filesystem::remove_all(dir / "prefabs");
        std::filesystem::create_directories(dir / "prefabs");
        for (const auto& [name, text] : c.files) write(name, text);
        // The level is a file of the scenes directory, so it can be placed too.
        write("L.yaml", c.level);
        engine.world().beginLoad();
        auto error = buildSceneFile(dir / "L.yaml", scene, engine.world(), engine.registry(), dir);
        // The batch is aborted whatever the result, so it is closed before the assertion below can
        // leave the test.
        engine.world().abortLoad();
        ASSERT_TRUE(error.has_value());
        std::string want = c.text;
        // A loop, since one message can hold DIR twice: the missing prefab case has it in the
        // level's path and again in the path that was looked up.
        for (std::size_t at; (at = want.find("DIR")) != std::string::npos;)
            want.replace(at, 3, dir.string());
        EXPECT_EQ(error->text(), want);
        EXPECT_TRUE(engine.world().objects().empty());
        // The crane carries a LifeProbe, so a case that fails in an override would raise this if
        // objects were woken before the load had succeeded.
        EXPECT_EQ(test::LifeProbe::awakes, 0);
    }
}

// The innermost prefab has no objects, so a limit on created objects alone would not stop this.
// The build has to count the placements as well.
TEST_F(PrefabTest, PlacementsMultiplyingThroughFilesAreBounded) {
    // Ten placements per file, six files deep: a million placements of an empty prefab.
    write("prefabs/p0.yaml", "objects: []\n");
    // File k places file k - 1 ten times, so p1 leads to 10 placements of p0, p2 to 100 and p6 to
    // 1,000,000, ten times the limit of 100000.
    for (int k = 1; k <= 6; ++k) {
        std::string text = "objects:\n";
        for (int i = 0; i < 10; ++i)
            text += "  - prefab: prefabs/p" + std::to_string(k - 1) + ".yaml\n";
        write("prefabs/p" + std::to_string(k) + ".yaml", text);
    }
    std::string error = buildError("objects:\n  - prefab: prefabs/p6.yaml\n");
    // rfind with position 0 can match at the start only, so this is a prefix test. The chain of
    // files in the middle of the message is left unchecked.
    EXPECT_EQ(error.rfind("scenes/L.yaml:2: in prefab prefabs/p6.yaml:", 0), 0u) << error;
    const std::string tail = "more than 100000 objects in one file";
    // The sizes are unsigned, so the subtraction below would wrap round for a message shorter than
    // the tail.
    ASSERT_GE(error.size(), tail.size());
    EXPECT_EQ(error.substr(error.size() - tail.size()), tail);
    EXPECT_TRUE(engine.world().objects().empty());
}

}  // namespace
}  // namespace tl

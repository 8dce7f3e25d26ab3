/*
 * Checks the translation between scene objects and text paths in both directions: findObjectByPath
 * resolves a path such as /Canvas/Item[2]/Leaf, and pathOf writes one. The fixture builds one
 * small tree with repeated names, a space and brackets in names, and the tests look it up through
 * a list of roots whose order gives root indices their meaning. Tables pair paths with the
 * expected object or the exact error text, a round trip then covers every object in the world, and
 * the last test widens the root list to a second scene.
 */
#include "platform/scene/object_path.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "probe_components.h"

namespace tl {
namespace {

// Two roots named Canvas; the first has three children named Item, the last with a child.
class ObjectPathTest : public ::testing::Test {
protected:
    // Creation order matters: it fixes the sibling indices the tables expect, so item0 to item2
    // become Item[0] to Item[2], and canvas comes before canvas2.
    ObjectPathTest() {
        canvas = &make("Canvas", nullptr);
        menu = &make("Menu", canvas);
        item0 = &make("Item", canvas);
        item1 = &make("Item", canvas);
        item2 = &make("Item", canvas);
        leaf = &make("Leaf", item2);
        spaced = &make("Play Button", canvas);
        bracketed = &make("Slot[a]", canvas);
        canvas2 = &make("Canvas", nullptr);
        other = &make("Other", canvas2);
        roots = {canvas, canvas2};
    }

    // A null parent leaves the object as a root of the scene. The world owns the result; the
    // fixture keeps only its address.
    GameObject& make(const std::string& name, GameObject* parent) {
        GameObject& o = engine.world().createObject(name, &scene);
        if (parent) o.transform().setParent(&parent->transform(), false);
        return o;
    }

    // Owns the world and with it every object the pointers below refer to.
    Engine engine{test::quietEngine()};
    Scene scene{"Paths", -1, {}};
    GameObject *canvas, *menu, *item0, *item1, *item2, *leaf, *spaced, *bracketed, *canvas2, *other;
    std::vector<GameObject*> roots;
};

TEST_F(ObjectPathTest, FindsObjectsByNameAndSiblingIndex) {
    // A missing index means the first match, the same as [0]. Brackets count as an index only when
    // they hold a number, so Slot[a] is matched as a plain name.
    const std::map<std::string, GameObject*> cases = {
        {"/Canvas", canvas},
        {"/Canvas[0]", canvas},
        {"/Canvas[1]", canvas2},
        {"/Canvas/Menu", menu},
        {"/Canvas/Item", item0},
        {"/Canvas/Item[0]", item0},
        {"/Canvas/Item[1]", item1},
        {"/Canvas/Item[2]", item2},
        {"/Canvas/Item[2]/Leaf", leaf},
        {"/Canvas/Play Button", spaced},
        {"/Canvas/Slot[a]", bracketed},
        {"/Canvas[1]/Other", other},
    };
    for (const auto& [path, want] : cases) {
        std::string error;
        EXPECT_EQ(findObjectByPath(path, roots, &error), want) << path << ": " << error;
    }
}

TEST_F(ObjectPathTest, ExplainsWhyAPathFindsNothing) {
    // Lookup errors quote the parent as the path wrote it, while syntax errors quote the whole
    // path. /Canvas/Item/Leaf fails because Item means item0 and the search does not go on to
    // item2, which has the Leaf. An index too big for a 64-bit integer gets its own message
    // instead of wrapping to some valid one.
    const std::map<std::string, std::string> cases = {
        {"/Nope", "no object Nope under /"},
        {"/Canvas/Nope", "no object Nope under /Canvas"},
        {"/Canvas/Item[3]", "only 3 objects named Item under /Canvas"},
        {"/Canvas/Menu[1]", "only 1 object named Menu under /Canvas"},
        {"/Canvas[2]", "only 2 objects named Canvas under /"},
        {"/Canvas[1]/Menu", "no object Menu under /Canvas[1]"},
        {"/Canvas/Item/Leaf", "no object Leaf under /Canvas/Item"},
        {"/Canvas/Item[2]/Leaf/Deeper", "no object Deeper under /Canvas/Item[2]/Leaf"},
        {"Canvas/Menu", "path \"Canvas/Menu\" does not start with /"},
        {"", "path \"\" does not start with /"},
        {"/", "path \"/\" names no object"},
        {"/Canvas//Menu", "empty name in path \"/Canvas//Menu\""},
        {"/Canvas/", "empty name in path \"/Canvas/\""},
        {"/Canvas/Item[99999999999999999999999]",
         "index out of range in path \"/Canvas/Item[99999999999999999999999]\""},
    };
    for (const auto& [path, message] : cases) {
        // Fresh for each case, so text left by an earlier failure cannot satisfy the comparison.
        std::string error;
        EXPECT_EQ(findObjectByPath(path, roots, &error), nullptr) << path;
        EXPECT_EQ(error, message) << path;
    }
    EXPECT_EQ(findObjectByPath("/Nope", roots), nullptr);  // the error text is optional
}

TEST_F(ObjectPathTest, PathOfFindsTheSameObjectAgain) {
    // pathOf leaves out the index of a first match, so item0 is /Canvas/Item, not /Canvas/Item[0].
    const std::map<GameObject*, std::string> want = {
        {canvas, "/Canvas"},
        {canvas2, "/Canvas[1]"},
        {item0, "/Canvas/Item"},
        {item1, "/Canvas/Item[1]"},
        {leaf, "/Canvas/Item[2]/Leaf"},
        {other, "/Canvas[1]/Other"},
        {spaced, "/Canvas/Play Button"},
    };
    for (const auto& [object, path] : want) {
        EXPECT_EQ(pathOf(*object), path);
        // Both forms agree here because roots lists exactly this scene's roots, in creation order.
        EXPECT_EQ(pathOf(*object, roots), path);
    }
    // Also covers objects missing from the table, such as Slot[a], whose brackets must survive
    // being written and parsed again.
    for (const auto& o : engine.world().objects())
        EXPECT_EQ(findObjectByPath(pathOf(*o), roots), o.get()) << pathOf(*o);
}

TEST_F(ObjectPathTest, RootIndexFollowsTheGivenRootList) {
    // A runner may list the roots of several scenes; the index counts within that list.
    Scene kept{"Kept", -1, {}};
    GameObject& keptCanvas = engine.world().createObject("Canvas", &kept);
    // keptCanvas is the third Canvas in this list, hence index 2.
    std::vector<GameObject*> all = {canvas, canvas2, &keptCanvas};
    EXPECT_EQ(pathOf(keptCanvas), "/Canvas");  // alone in its own scene
    EXPECT_EQ(pathOf(keptCanvas, all), "/Canvas[2]");
    // An index holds only for the list it was made with: against the fixture's two roots, the same
    // /Canvas[2] is the "only 2 objects" error above.
    EXPECT_EQ(findObjectByPath("/Canvas[2]", all), &keptCanvas);
}

}  // namespace
}  // namespace tl

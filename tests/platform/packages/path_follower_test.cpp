// The path follower walks its object through the authored points once enabled.
#include <gtest/gtest.h>

#include "platform/packages/path_follower.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using tl::Vec3;

class PathFollowerTest : public testing_support::EngineTest {
protected:
    PathFollowerTest() : person(object("Person")) {
        follower = person.addComponent<tl::PathFollower>();
        follower->setEnabled(false);
        follower->points = {{0.f, 0.f, 4.f}, {4.f, 0.f, 4.f}};
        follower->speed = 2.f;
    }
    tl::GameObject& person;
    tl::PathFollower* follower;
};

TEST_F(PathFollowerTest, WalksThePointsInOrderOnceEnabledAndStopsAtTheLast) {
    frames(60);
    EXPECT_EQ(person.transform().position(), Vec3(0.f));  // disabled as authored
    follower->setEnabled(true);
    frames(60);  // one second at 2 units per second
    EXPECT_NEAR(person.transform().position().z, 2.f, 1e-3f);
    EXPECT_NEAR(tl::normalizedAngle(person.transform().eulerAngles().y), 0.f, 1e-3f);  // faces +z
    frames(90);  // through the corner: 2 more along z, then 1 along x
    EXPECT_NEAR(person.transform().position().x, 1.f, 1e-3f);
    EXPECT_NEAR(person.transform().position().z, 4.f, 1e-4f);
    EXPECT_NEAR(person.transform().eulerAngles().y, 90.f, 1e-3f);  // turned to face +x
    frames(120);
    EXPECT_TRUE(follower->finished());
    EXPECT_EQ(person.transform().position(), Vec3(4.f, 0.f, 4.f));
}

TEST_F(PathFollowerTest, ALoopStartsOverAndAFastFollowerPassesSeveralPointsInAFrame) {
    follower->loop = true;
    follower->speed = 480.f;  // 8 units a frame
    follower->setEnabled(true);
    frames(1);  // 4 to the first point, 4 to the second
    EXPECT_EQ(person.transform().position(), Vec3(4.f, 0.f, 4.f));
    EXPECT_EQ(follower->nextPoint(), 0);
    frames(1);  // back to the first and on to the second again
    EXPECT_EQ(person.transform().position(), Vec3(4.f, 0.f, 4.f));
    EXPECT_EQ(follower->nextPoint(), 0);
    EXPECT_FALSE(follower->finished());
}

}  // namespace

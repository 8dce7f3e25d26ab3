// The minimap shows where its target is; a camera rig follows its target and takes the
// view while it is switched on.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/packages/camera_rig.h"
#include "platform/packages/minimap.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using tl::Vec3;

class MinimapAndRig : public testing_support::EngineTest {};

TEST_F(MinimapAndRig, TheMinimapMarkerSitsOverItsTarget) {
    tl::GameObject& map = object("Map");
    map.rect = tl::UiRect{1000.f, 20.f, 200.f, 200.f};
    auto* minimap = map.addComponent<tl::Minimap>();
    minimap->worldSize = 100.f;
    tl::GameObject& marker = object("Marker");
    marker.rect = tl::UiRect{0.f, 0.f, 10.f, 10.f};
    minimap->marker = &marker;
    EXPECT_EQ(minimap->targetOnMap(), tl::Vec2(0.5f));  // no target: the middle
    tl::GameObject& loader = object("Loader");
    loader.transform().setPosition({25.f, 3.f, 25.f});
    minimap->target = &loader;
    frames(1);
    EXPECT_EQ(minimap->targetOnMap(), tl::Vec2(0.75f, 0.25f));  // right and up the map
    EXPECT_EQ(marker.rect->center(), tl::Vec2(1150.f, 70.f));
    loader.transform().setPosition({-500.f, 0.f, 0.f});  // off the map: held to its edge
    frames(1);
    EXPECT_EQ(minimap->targetOnMap(), tl::Vec2(0.f, 0.5f));
}

TEST_F(MinimapAndRig, ACameraRigFollowsItsTargetAndTakesTheViewWhileOn) {
    tl::GameObject& main = object("MainCamera");
    main.addComponent<tl::Camera>();
    tl::GameObject& truck = object("Truck");
    truck.transform().setPosition({10.f, 0.f, 0.f});
    truck.transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +x
    tl::GameObject& rig = object("Pivra_TrailerTruck");
    rig.setActive(false);
    auto* r = rig.addComponent<tl::CameraRig>();
    r->target = &truck.transform();
    r->offset = {0.f, 3.f, -6.f};
    tl::Camera* rigCamera = rig.addComponent<tl::Camera>();
    frames(1);
    EXPECT_EQ(&tl::Camera::main()->gameObject(), &main);
    rig.setActive(true);
    frames(1);
    EXPECT_EQ(tl::Camera::main(), rigCamera);
    EXPECT_TRUE(tl::approxEqual(rig.transform().position(), {4.f, 3.f, 0.f}));  // behind it
    EXPECT_GT(glm::dot(rig.transform().forward(), Vec3(1.f, 0.f, 0.f)), 0.8f);  // looking on
    rig.setActive(false);
    EXPECT_EQ(&tl::Camera::main()->gameObject(), &main);
}

}  // namespace

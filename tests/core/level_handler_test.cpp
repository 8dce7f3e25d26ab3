// The level setup director's hand-over, on a small level of its own.
#include <gtest/gtest.h>

#include "core/FollowCameraScript.h"
#include "core/LevelHandler.h"
#include "platform/packages/minimap.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"

namespace {

// `flags` goes into the LevelHandler's entry; the level root starts inactive and the test
// activates it, as the level manager does.
std::string level(const std::string& flags) {
    // Every machine starts inactive, so a test that finds one active knows the hand-over placed
    // it. The Anchor child is what the T_ fields of the handler point at.
    std::string machines;
    for (const char* m : {"Loader", "Forklifter", "TrailerTruck", "CompactExcavator", "TreeCutter"})
        machines += std::string("  - name: ") + m +
                    "\n    active: false\n    components: [{type: VehicleController}]\n    "
                    "children: [{name: Anchor}]\n";
    // The flags land directly after the handler's last field, so each of their lines needs the
    // same eight-space indent to be read as part of that component.
    return R"(
objects:
  - name: Root
    active: false
    components:
      - type: LevelHandler
        PauseBtn: /Hud/Pause
        InfoBtn: /Hud/Info
        Timer: /Hud/Timer
        MissionInfo: /Hud/Mission
        MapCanvas: /Hud/Map
        Minimap: /Hud/Map
        FollowCamera: /FollowCam
        HumanPlayer: /Worker
        T_HumanPlayer: /Worker/Anchor
        Loader: /Loader
        T_Loader: /Loader/Anchor
        Forklifter: /Forklifter
        T_Forklifter: /Forklifter/Anchor
        TrailerTruck: /TrailerTruck
        T_TrailerTruck: /TrailerTruck/Anchor
        CompactExcavator: /CompactExcavator
        T_Compact_Excavator: /CompactExcavator/Anchor
        TreeCutterExcavator: /TreeCutter
        T_TC_Excavator: /TreeCutter/Anchor
        CarControls: /Hud/CarControls
        ForkLifterControls: /Hud/LifterControls
)" + flags +
           R"(
  - name: Hud
    children:
      - {name: Pause, active: false}
      - {name: Info}
      - {name: Timer}
      - {name: Mission}
      - {name: Map, components: [{type: CanvasGroup, alpha: 0.5}, {type: Minimap}]}
      - {name: CarControls, active: false}
      - {name: LifterControls, active: false}
  - name: FollowCam
    active: false
    components: [{type: FollowCameraScript}]
  - name: Worker
    active: false
    children: [{name: Anchor}]
)" + machines;
}

// Reads the hand-over where it arrives: the minimap's target, the follow camera's target and each
// machine's own canControl.
class LevelHandlerTest : public testing_support::GameSceneTest {
protected:
    // The whole level is loaded while the root is inactive, so the handler wakes with its flags
    // set and its references in place. The one frame then lets the hand-over happen before a test
    // looks.
    void start(const std::string& flags) {
        loadText(level(flags));
        at("/Root").setActive(true);
        frames(1);
    }
    tl::GameObject* mapTarget() { return component<tl::Minimap>("/Hud/Map").target; }
    tl::Transform* cameraTarget() {
        return component<game::FollowCameraScript>("/FollowCam").target;
    }
    bool drives(const std::string& path) {
        return component<tl::VehicleController>(path).canControl;
    }
};

TEST_F(LevelHandlerTest, WithoutIntroTheWorkerIsHandedOverOnTheFirstFrame) {
    start("        EnableHuman: true\n        EnableFollowCam: true\n");
    EXPECT_TRUE(at("/Worker").activeSelf());
    EXPECT_TRUE(at("/FollowCam").activeSelf());
    EXPECT_EQ(mapTarget(), &at("/Worker"));
    // The map follows the worker itself, but the camera follows its Anchor child, so the two
    // targets differ for the same hand-over.
    EXPECT_EQ(cameraTarget(), &at("/Worker/Anchor").transform());
    // The HUD stays as authored.
    EXPECT_FALSE(at("/Hud/Pause").activeSelf());
    EXPECT_FLOAT_EQ(component<tl::CanvasGroup>("/Hud/Map").alpha, 0.5f);
}

// The worker and three machines compete for one map target and one camera target, and the
// forklifter's is the one left standing. Control is a flag on each machine, so a later hand-over
// does not take it from an earlier one.
TEST_F(LevelHandlerTest, TheLastControlledMachineKeepsTheTargetsAndEveryOneDrives) {
    start(R"(        EnableFollowCam: true
        EnableHuman: true
        EnableTrailerTruck: true
        canCtrlTTruck: true
        EnableLoader: true
        canCtrlLoader: true
        EnableForkLifter: true
        canCtrlForklifter: true
        EnableCarControls: true
        EnableLifterControls: true
)");
    EXPECT_TRUE(drives("/Loader"));
    EXPECT_TRUE(drives("/Forklifter"));
    EXPECT_TRUE(drives("/TrailerTruck"));
    EXPECT_EQ(mapTarget(), &at("/Forklifter"));
    EXPECT_EQ(cameraTarget(), &at("/Forklifter/Anchor").transform());
    // The two control panels have separate flags and do not exclude each other.
    EXPECT_TRUE(at("/Hud/CarControls").activeSelf());
    EXPECT_TRUE(at("/Hud/LifterControls").activeSelf());
}

// Enabling a machine and letting it be driven are separate flags. With the second one false the
// machine becomes active, but it neither gets control nor takes the map and camera from the
// worker.
TEST_F(LevelHandlerTest, AMachineWithoutCanControlIsOnlyPlaced) {
    start(R"(        EnableFollowCam: true
        EnableHuman: true
        EnableTrailerTruck: true
        canCtrlTTruck: false
        EnableCompactExcavator: true
        canCtrlCompactExca: false
)");
    EXPECT_TRUE(at("/TrailerTruck").activeSelf());
    EXPECT_TRUE(at("/CompactExcavator").activeSelf());
    EXPECT_FALSE(drives("/TrailerTruck"));
    EXPECT_FALSE(drives("/CompactExcavator"));
    EXPECT_EQ(mapTarget(), &at("/Worker"));  // an earlier step's target stays
    EXPECT_EQ(cameraTarget(), &at("/Worker/Anchor").transform());
}

// EnableFollowCam is left out here. It gates only the camera: the loader still gets control and
// the map, while the camera object stays inactive with a null target.
TEST_F(LevelHandlerTest, WithoutTheFollowCameraNoCameraTargetIsSet) {
    start("        EnableLoader: true\n        canCtrlLoader: true\n");
    EXPECT_FALSE(at("/FollowCam").activeSelf());
    EXPECT_EQ(cameraTarget(), nullptr);
    EXPECT_EQ(mapTarget(), &at("/Loader"));
    EXPECT_TRUE(drives("/Loader"));
}

TEST_F(LevelHandlerTest, EnabelMainControlsShowsTheHudAfterOneFrameAndRepeatsTheHandOver) {
    start("        EnableHuman: true\n");
    // The info button and the worker are already active at this point. Hiding them by hand means
    // that finding them shown again can only come from the call below.
    at("/Hud/Info").setActive(false);
    at("/Worker").setActive(false);
    auto& handler = component<game::LevelHandler>("/Root");
    handler.EnabelMainControls();
    // Nothing changes within the call itself; a caller that reads the HUD straight away still sees
    // the old state.
    EXPECT_FALSE(at("/Hud/Pause").activeSelf());
    frames(1);
    for (const char* p : {"/Hud/Pause", "/Hud/Info", "/Hud/Timer", "/Hud/Mission", "/Worker"})
        EXPECT_TRUE(at(p).activeSelf()) << p;
    // The map was authored at 0.5, and the plain hand-over at the start leaves it there; this call
    // is what makes it opaque.
    EXPECT_FLOAT_EQ(component<tl::CanvasGroup>("/Hud/Map").alpha, 1.f);
}

}  // namespace

// Loading the trailer from the grapple, the loader's drop point and unload button, and the
// trailer truck's arrival, over the physics world's real trigger reports.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/packages/minimap.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/scene_objects.h"
#include "support/session_scene.h"
#include "tasks/OnClickLoaderTrailer.h"
#include "vehicles/ExcavatorHand.h"

namespace {

using game::ExcavatorHand;

// A reference, so the session text is not copied. The scene functions read it while a test runs,
// but kArrivalScene concatenates it while this file's globals are being initialised.
const std::string& kSession = testing_support::kSessionObjects;

// A vehicle that holds still unless something moves it: a weightless body without wheels.
std::string vehicle(const std::string& name, const std::string& at, bool canControl,
                    const std::string& constraints) {
    // The result is one root-level list item, indented by two spaces, so it can only be appended
    // after another complete root item. The position and constraints go into the text unchanged
    // and must already be valid scene syntax, such as "[0, 0, 40]" and "all".
    return "  - name: " + name + "\n    position: " + at +
           "\n    components:\n      - {type: RigidBody, useGravity: false, constraints: " +
           constraints + "}\n      - {type: BoxCollider}\n      - {type: VehicleController, " +
           "canControl: " + (canControl ? "true" : "false") + "}\n";
}

// The grapple on a kinematic arm at the origin, the truck's trailer at x = 20 with its
// loading volume, and trunks waiting high up, one per x position.
std::string loadingScene(int trunks) {
    // The loading volume is centred on (20, 3, 0) in world space and spans y from 2 to 4. The four
    // stacked trunks g1 to g4 start hidden under the trailer, and the loader starts frozen and not
    // drivable, so each switch the tests look for is a real change from this state.
    std::string s = kSession + testing_support::kGrappleArmObject + R"(
  - name: Truck
    position: [20, 0, 0]
    components:
      - {type: RigidBody, isKinematic: true}
    children:
      - name: Trailer
        position: [0, 1, -3]
        rotation: [0, 90, 0]
        children:
          - {name: g1, active: false}
          - {name: g2, active: false}
          - {name: g3, active: false}
          - {name: g4, active: false}
      - name: Loading
        position: [0, 3, 0]
        components:
          - {type: BoxCollider, isTrigger: true, size: [3, 2, 6]}
          - type: TrunkDetected
            Trailer: /Truck/Trailer
            Loader: /Loader
            PivraCamera: /LoaderCam
            PivraExcava: /ExcavatorCam
            BullDozer: /BullDozer
            HandAnnim: /Arm/Fingers
            g1: /Truck/Trailer/g1
            g2: /Truck/Trailer/g2
            g3: /Truck/Trailer/g3
            g4: /Truck/Trailer/g4
            ExcavatorControls: /UI/ExcavatorControls
            Minimap: /UI/Minimap
            DropPoint: /DropPoint
  - name: UI
    children:
      - {name: ExcavatorControls}
      - name: Minimap
        components:
          - {type: Minimap, target: /Arm}
  - {name: LoaderCam, active: false}
  - {name: ExcavatorCam}
  - {name: DropPoint, active: false}
)" + vehicle("Loader", "[-20, 0, 0]", false, "all") +
                    vehicle("BullDozer", "[0, 0, 40]", true, "none");
    // The trunks are kinematic, so they stay at their height until a test places them. Trunk2
    // waits at x = 20, straight above the truck, but at y = 50 it is far clear of the loading
    // volume, which ends at y = 4.
    for (int i = 1; i <= trunks; ++i)
        s += "  - name: Trunk" + std::to_string(i) + "\n    tag: trunk\n    position: [" +
             std::to_string(i * 10) + ", 50, 0]\n    components:\n" +
             "      - {type: RigidBody, isKinematic: true}\n" +
             "      - {type: BoxCollider, size: [0.3, 0.3, 2]}\n";
    return s;
}

class TrailerLoading : public testing_support::GameSceneTest {
protected:
    // Looked up by path on each call instead of being kept, because a test may load a second
    // scene, which replaces the objects of the first.
    tl::Animator& fingers() { return component<tl::Animator>("/Arm/Fingers"); }
    // Grips the trunk with the grapple, swings it over the trailer and back.
    void deliver(const std::string& trunk) {
        // The arm must be at the origin with a free grapple when this is called. The trunk is put
        // 0.2 beside it, within the grapple's reach.
        at(trunk).transform().setPosition({0.2f, 0.f, 0.f});
        frames(63);  // taken, and carried into the grapple's hold
        // This is the centre of the loading volume, so the held trunk is carried into it. The
        // frames that follow let physics report the contact and the scripts react before the arm
        // leaves.
        at("/Arm").transform().setPosition({20.f, 3.f, 0.f});
        frames(3);
        // Bringing the arm back to the origin restores the precondition for the next delivery,
        // which is what allows this to be called in a loop.
        at("/Arm").transform().setPosition({0.f, 0.f, 0.f});
        frames(3);
    }
    // Writes one digit per stacked trunk, g1 first: with g1 and g2 shown and the others hidden the
    // result is "1100". A single comparison thus checks both which trunks are shown and which are
    // not.
    std::string stackShown() {
        std::string s;
        for (int i = 1; i <= 4; ++i)
            s += at("/Truck/Trailer/g" + std::to_string(i)).activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(TrailerLoading, EachGrippedTrunkShowsItsStackedTrunkAndTheFourthHandsOverToTheLoader) {
    loadText(loadingScene(4));
    frames(1);
    // Indexed by i - 1: after the second delivery the expected picture is stacks[1], "1100".
    const char* stacks[] = {"1000", "1100", "1110", "1111"};
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "Trunk" + std::to_string(i);
        deliver("/" + name);
        // The path runs through the trailer, so finding the trunk here already depends on its
        // having been moved from the scene root to the trailer. It is hidden because the matching
        // stacked trunk is shown in its place.
        tl::GameObject& trunk = at("/Truck/Trailer/" + name);  // the trailer's now
        EXPECT_FALSE(trunk.activeSelf()) << i;
        EXPECT_EQ(stackShown(), stacks[i - 1]);
        // The grapple has to be free again after each delivery, or the next pass of the loop could
        // not grip its trunk.
        EXPECT_TRUE(ExcavatorHand::isFree) << i;
        EXPECT_TRUE(fingers().getBool("Open"));
        EXPECT_FALSE(fingers().getBool("Close"));
        // Loading goes on until the fourth: nothing has been handed over yet.
        if (i < 4) {
            // These two checks hold for the first three trunks only; after the fourth, the checks
            // below the loop expect the opposite of both.
            EXPECT_TRUE(at("/Truck/Loading").activeSelf());
            EXPECT_FALSE(component<tl::VehicleController>("/Loader").canControl);
        }
    }
    // The fourth switched everything in one step.
    EXPECT_EQ(component<tl::Minimap>("/UI/Minimap").target, &at("/Loader"));
    EXPECT_TRUE(component<tl::VehicleController>("/Loader").canControl);
    // The loader was authored with all constraints set, so being drivable would not be enough: its
    // body has to be released as well.
    EXPECT_EQ(component<tl::RigidBody>("/Loader").constraints, tl::Constraints::None);
    EXPECT_FALSE(component<tl::VehicleController>("/BullDozer").canControl);
    tl::Transform& dozer = at("/BullDozer").transform();
    // The bulldozer was authored at (0, 0, 40) and nothing in this test drives it, so this pose
    // can only come from the handover. It is a root object, which makes its local position its
    // world position.
    EXPECT_TRUE(tl::approxEqual(dozer.localPosition(), {23.41326f, 6.730258f, 56.41515f}));
    EXPECT_NEAR(dozer.localEulerAngles().y, 145.75f, 0.01f);
    EXPECT_NEAR(dozer.localEulerAngles().x, 0.f, 1e-3f);
    EXPECT_TRUE(at("/DropPoint").activeSelf());
    EXPECT_FALSE(at("/Truck/Loading").activeSelf());
    EXPECT_TRUE(at("/LoaderCam").activeSelf());
    EXPECT_FALSE(at("/ExcavatorCam").activeSelf());
    EXPECT_FALSE(at("/UI/ExcavatorControls").activeSelf());
}

TEST_F(TrailerLoading, AnUngrippedTrunkGlidesOntoTheTrailerAndStaysThere) {
    loadText(loadingScene(1));
    frames(1);
    tl::Transform& trunk = at("/Trunk1").transform();
    // A copy of the world rotation, taken before the trunk is moved, to show later that the turn
    // has not begun.
    const tl::Quat before = trunk.rotation();
    // The trunk is placed straight into the centre of the loading volume without going near the
    // grapple, so it arrives ungripped.
    trunk.setPosition({20.f, 3.f, 0.f});
    frames(3);
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 0);
    // The trailer becomes the parent within the first three frames, before the glide is over. The
    // glide can therefore be measured in the trailer's local space.
    EXPECT_EQ(trunk.parent(), &at("/Truck/Trailer").transform());
    EXPECT_TRUE(trunk.gameObject().activeSelf());
    EXPECT_EQ(stackShown(), "0000");
    EXPECT_TRUE(fingers().getBool("Open"));  // opens even though it held nothing
    // The place is reached in half a second, gliding: halfway there it is neither here nor there.
    const tl::Vec3 target{-2.65f, 1.28f, -0.61f};
    // With the three frames above this makes 13, about 0.22 s of the half second. The next 22
    // bring it to 35 frames, about 0.58 s, when the glide must be over.
    frames(10);
    EXPECT_GT(glm::distance(trunk.localPosition(), target), 0.05f);
    frames(22);
    EXPECT_TRUE(tl::approxEqual(trunk.localPosition(), target));
    // The turn waits 2 seconds, then takes half a second.
    frames(80);  // 1.9 s after the arrival
    // Compared in world space on purpose: the trailer is turned by 90 degrees, so a trunk that
    // keeps its world rotation under its new parent has a different local one. The final turn is
    // checked in local space, because its target is given relative to the trailer.
    EXPECT_LT(tl::angleBetween(trunk.rotation(), before), 1e-3f);
    frames(40);  // past 2.5 s
    EXPECT_LT(tl::angleBetween(trunk.localRotation(), tl::fromEuler({291.59f, 95.023f, -8.718f})),
              1e-2f);
    // A trunk that was not gripped does not count towards the four, so the loading volume stays in
    // use.
    EXPECT_TRUE(at("/Truck/Loading").activeSelf());
    // It rides with the truck.
    at("/Truck").transform().setPosition({20.f, 0.f, 30.f});
    frames(1);
    // The target is a local offset and the trailer is turned by 90 degrees, so it has to be
    // rotated into world space before comparing: the local x of -2.65 becomes a world z offset of
    // 2.65.
    EXPECT_NEAR(trunk.position().z - at("/Truck/Trailer").transform().position().z,
                at("/Truck/Trailer").transform().transformDirection(target).z, 1e-4f);
}

TEST_F(TrailerLoading, ReplayingTheLevelStartsFromAFreeEmptyGrapple) {
    loadText(loadingScene(4));
    frames(1);
    for (int i = 1; i <= 4; ++i) deliver("/Trunk" + std::to_string(i));
    // The count is static and so outlives the scene objects. It has to be 4 here for the reload
    // below to prove anything.
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 4);
    loadText(loadingScene(4));
    frames(1);
    deliver("/Trunk1");
    // One delivery in the reloaded scene shows the first stacked trunk alone, as in a first play.
    // It also needs the grapple to be free again, since otherwise the trunk would not be taken.
    EXPECT_EQ(stackShown(), "1000");
}

// The loader: its "Loader" hull two levels below the root, a tipping animator, and the load's
// four trunks in its bucket. The drop point at x = 30, turned; the unload button hidden.
std::string unloadingScene() {
    // The collider that carries the tag is on Hull while the body and the vehicle controller are
    // on the root, so the drop point has to get from one to the other. The animator starts
    // disabled, which keeps the bucket level until the button is pressed.
    std::string s = kSession + R"(
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - {type: BoxCollider, size: [200, 1, 200]}
  - name: Loader
    position: [0, 1, 0]
    components:
      - {type: RigidBody, mass: 2000, useGravity: false}
      - {type: VehicleController, canControl: true}
      - type: Animator
        enabled: false
        clips:
          - name: Tip
            tracks:
              - {target: Bucket, rotation: [[0, 0, 0, 0], [2, 80, 0, 0]]}
        states:
          - {name: Tip, clip: Tip}
    children:
      - name: Frame
        children:
          - name: Hull
            tag: Loader
            components:
              - {type: BoxCollider, size: [2, 1, 3]}
      - name: Bucket
        position: [0, 1, 2.5]
        children:
)";
    // Lying across the bucket, along its tipping axis: three side by side, one on top.
    const char* places[] = {"[0, 0.3, -0.6]", "[0, 0.3, -0.1]", "[0, 0.3, 0.4]", "[0, 0.75, -0.1]"};
    // The trunks are 0.4 thick. Those side by side are 0.5 apart, leaving gaps of 0.1, and the
    // fourth is 0.45 higher, clearing them by 0.05. Their colliders, disabled until the release,
    // therefore do not overlap when they are switched on, which would push the trunks apart.
    for (int i = 1; i <= 4; ++i)
        s += "          - name: g" + std::to_string(i) +
             "\n            position: " + places[i - 1] + "\n" +
             "            rotation: [0, 0, 90]\n            components:\n" +
             "              - {type: RigidBody, isKinematic: true, constraints: all}\n" +
             "              - {type: BoxCollider, enabled: false, size: [0.4, 2, 0.4]}\n";
    s += R"(
  - name: DropPoint
    position: [30, 1, 5]
    rotation: [0, 40, 0]
    shape: {kind: box, size: [4, 0.1, 4]}
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 2, 4]}
      - type: DroppointScript
        BtnTrailer: /UI/Unload
        g1: /Loader/Bucket/g1
        g2: /Loader/Bucket/g2
        g3: /Loader/Bucket/g3
        g4: /Loader/Bucket/g4
  - name: UI
    children:
      - name: Unload
        active: false
        components:
          - type: OnClickLoaderTrailer
            Loader: /Loader
            g1: /Loader/Bucket/g1
            g2: /Loader/Bucket/g2
            g3: /Loader/Bucket/g3
            g4: /Loader/Bucket/g4
)";
    return s;
}

class Unloading : public testing_support::GameSceneTest {
protected:
    // Running one frame lets the scene's scripts start, so the tests begin with a scene that is
    // already live.
    void SetUp() override {
        loadText(unloadingScene());
        frames(1);
    }
    // The load's trunks wherever they are now.
    tl::GameObject& trunk(int i) {
        // The blank first entry lets the trunks be numbered from 1. A released trunk has no parent
        // and is found among the scene roots; before that the search finds nothing and the path
        // through the bucket is used.
        static const char* names[] = {"", "g1", "g2", "g3", "g4"};
        for (tl::GameObject* root : engine.scenes().loadedRoots())
            if (root->name() == names[i]) return *root;
        return at(std::string("/Loader/Bucket/") + names[i]);
    }
    // The loader is placed directly instead of being driven. The three frames are needed because
    // the drop point reacts to a trigger report, which comes only once physics has run.
    void driveInto(tl::Vec3 where) {
        at("/Loader").transform().setPosition(where);
        frames(3);
    }
};

TEST_F(Unloading, TheLoaderIsParkedOnItsDropPointEachTimeItArrives) {
    // One unit off the drop point in both x and z, and not turned: inside the volume, but
    // different enough from the parked pose for the checks to mean something.
    driveInto({29.f, 1.f, 6.f});
    tl::Transform& loader = at("/Loader").transform();
    tl::Transform& point = at("/DropPoint").transform();
    EXPECT_TRUE(tl::approxEqual(loader.position(), point.position()));
    EXPECT_LT(tl::angleBetween(loader.rotation(), point.rotation()), 1e-3f);
    EXPECT_EQ(component<tl::RigidBody>("/Loader").constraints, tl::Constraints::FreezeAll);
    EXPECT_FALSE(component<tl::VehicleController>("/Loader").canControl);
    EXPECT_FALSE(at("/DropPoint").shape.has_value());
    EXPECT_TRUE(at("/UI/Unload").activeSelf());
    // Parking lifts the constraints the trunks were authored with, but they stay kinematic and
    // keep riding in the bucket until the button's sequence releases them.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(trunk(i).getComponent<tl::RigidBody>()->constraints, tl::Constraints::None);

    // Away and back again: parked again, the button shown again.
    at("/UI/Unload").setActive(false);
    // Control and the button are put back to their state before the arrival, so the checks after
    // the second arrival cannot pass on what the first one left behind.
    component<tl::VehicleController>("/Loader").canControl = true;
    // The loader has to leave the volume first, so that coming back is a new entry. Its rotation
    // is reset for the same reason as the button: the second parking must turn it again.
    driveInto({0.f, 1.f, 0.f});
    loader.setRotation(tl::identityRotation());
    driveInto({31.f, 1.f, 4.f});
    EXPECT_TRUE(tl::approxEqual(loader.position(), point.position()));
    EXPECT_LT(tl::angleBetween(loader.rotation(), point.rotation()), 1e-3f);
    EXPECT_FALSE(component<tl::VehicleController>("/Loader").canControl);
    EXPECT_TRUE(at("/UI/Unload").activeSelf());
}

TEST_F(Unloading, OtherCollidersChangeNothing) {
    // Hull has the only enabled collider on the loader, and the position below is the drop point's
    // own. The tag is thus the one thing that differs from a normal arrival.
    at("/Loader/Frame/Hull").setTag("Untagged");
    driveInto({30.f, 1.f, 5.f});
    EXPECT_TRUE(at("/DropPoint").shape.has_value());
    EXPECT_TRUE(component<tl::VehicleController>("/Loader").canControl);
    EXPECT_FALSE(at("/UI/Unload").activeSelf());
}

TEST_F(Unloading, TheButtonTipsTheLoadWhichFallsAndSettlesAndTheLevelCompletesOnce) {
    driveInto({30.f, 1.f, 5.f});
    auto& button = component<game::OnClickLoaderTrailer>("/UI/Unload");
    auto& tipping = component<tl::Animator>("/Loader");
    // The log is counted from here, so messages from loading and parking are left out.
    engine.log().mark();
    button.OnClickBtn();
    EXPECT_TRUE(tipping.enabled());
    frames(30);
    // Pressed at frame 30, half a second in. The checks below come at frames 119, 121, 208 and 210
    // after the first press, and the second sequence must neither delay nor repeat what they look
    // for.
    button.OnClickBtn();  // a second press: a second sequence
    frames(89);           // 1.98 s after the first press: the trunks still ride in the bucket
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(trunk(i).transform().parent(), &at("/Loader/Bucket").transform());
        EXPECT_TRUE(trunk(i).getComponent<tl::RigidBody>()->isKinematic);
    }
    // World position just before the release. Two frames of falling move a trunk very little,
    // whereas losing the parent without keeping the world position would throw it some 30 units
    // towards the origin.
    const tl::Vec3 tipped = trunk(1).transform().position();
    frames(2);  // 2 s: released where they were, falling
    for (int i = 1; i <= 4; ++i) {
        tl::GameObject& g = trunk(i);
        EXPECT_EQ(g.transform().parent(), nullptr);
        EXPECT_FALSE(g.getComponent<tl::RigidBody>()->isKinematic);
        EXPECT_TRUE(g.getComponent<tl::BoxCollider>()->enabled());
    }
    EXPECT_LT(glm::distance(trunk(1).transform().position(), tipped), 0.05f);
    frames(87);  // 3.48 s
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
    frames(2);  // 3.5 s
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    // The second sequence runs 30 frames behind the first and would complete the level at frame
    // 240. These frames reach 330, so its call has been made by the time the log is counted again.
    frames(120);  // the second sequence's call is ignored by the session
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    // On the ground, at rest.
    for (int i = 1; i <= 4; ++i) {
        tl::GameObject& g = trunk(i);
        // The ground's surface is at y = 0 and a trunk is 0.4 thick, so one lying flat has its
        // centre at 0.2. Resting squarely on another would put it at 0.6, and standing on end at
        // 1; below 0.1 it would have sunk into the ground.
        EXPECT_LT(g.transform().position().y, 0.6f) << i;
        EXPECT_GT(g.transform().position().y, 0.1f) << i;
        EXPECT_LT(glm::length(g.getComponent<tl::RigidBody>()->velocity()), 0.05f) << i;
    }
}

// The tagged collider sits three levels below the truck's root and two units ahead of it. With the
// truck at z = 37 it is at z = 39, inside the destination volume, which spans z from 37 to 43.
const std::string kArrivalScene = kSession + R"(
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - {type: BoxCollider, size: [200, 1, 200]}
  - name: Truck
    position: [0, 1, 0]
    components:
      - {type: RigidBody, mass: 6000, useGravity: false}
      - {type: VehicleController, canControl: true}
    children:
      - name: Tractor
        children:
          - name: Cab
            position: [0, 0, 2]
            children:
              - name: CabBody
                tag: Player
                components:
                  - {type: BoxCollider, size: [2, 2, 2]}
      - name: House
        position: [0, 1.5, -3]
        rotation: [0, 15, 0]
  - name: Destination
    position: [0, 1, 40]
    rotation: [0, 90, 0]
    shape: {kind: box, size: [6, 0.1, 6]}
    components:
      - {type: BoxCollider, isTrigger: true, size: [6, 2, 6]}
      - type: TrailerTruckDestination
        PivraCraneCam: /CraneCam
        PivraTrailerCam: /TruckCam
        CraneControls: /UI/CraneControls
        CarControls: /UI/CarControls
        Container: /Site/Container
        House: /Truck/House
        DropGreenHouse: /Site/DropZone
  - name: Site
    position: [10, 0, 40]
    children:
      - {name: Container, position: [0, 0.5, 0]}
      - {name: DropZone, active: false}
  - {name: CraneCam, active: false}
  - {name: TruckCam}
  - name: UI
    children:
      - {name: CraneControls, active: false}
      - {name: CarControls}
)";

class TruckArrival : public testing_support::GameSceneTest {};

TEST_F(TruckArrival, TheTruckIsParkedAndTheCraneTakesOverWithTheHouseOnTheContainer) {
    loadText(kArrivalScene);
    frames(1);
    // This is the truck's only collider, so without its tag the same move must leave everything as
    // it was.
    at("/Truck/Tractor/Cab/CabBody").setTag("Untagged");
    at("/Truck").transform().setPosition({0.f, 1.f, 37.f});
    frames(3);
    EXPECT_TRUE(at("/UI/CarControls").activeSelf());  // another collider: nothing
    // The truck is taken out before the tag is restored, so that the second move is a new entry
    // into the volume and not a stay inside it.
    at("/Truck").transform().setPosition({0.f, 1.f, 0.f});
    frames(3);
    at("/Truck/Tractor/Cab/CabBody").setTag("Player");
    at("/Truck").transform().setPosition({0.f, 1.f, 37.f});
    // Taken after the truck was moved but before any frame has run, so this is where the house
    // would be if the parking did not carry it along: (0, 2.5, 34).
    const tl::Vec3 house = at("/Truck/House").transform().position();
    frames(3);
    tl::Transform& truck = at("/Truck").transform();
    tl::Transform& spot = at("/Destination").transform();
    EXPECT_TRUE(tl::approxEqual(truck.position(), spot.position()));
    EXPECT_LT(tl::angleBetween(truck.rotation(), spot.rotation()), 1e-3f);
    EXPECT_EQ(component<tl::RigidBody>("/Truck").constraints, tl::Constraints::FreezeAll);
    // Unlike the loader, the truck keeps its control flag; it is the frozen body that holds it in
    // place.
    EXPECT_TRUE(component<tl::VehicleController>("/Truck").canControl);
    EXPECT_FALSE(at("/Destination").shape.has_value());
    EXPECT_TRUE(at("/UI/CraneControls").activeSelf());
    EXPECT_FALSE(at("/UI/CarControls").activeSelf());
    EXPECT_FALSE(at("/TruckCam").activeSelf());
    EXPECT_TRUE(at("/CraneCam").activeSelf());
    EXPECT_TRUE(at("/Site/DropZone").activeSelf());
    // The house went with the truck onto the spot, and then became the container's there.
    tl::Transform& h = at("/Site/Container/House").transform();
    EXPECT_FALSE(tl::approxEqual(h.position(), house));
    // The order matters: the house must follow the truck into the parked pose before it changes
    // parent. Its offset (0, 1.5, -3), turned by the destination's 90 degrees, gives (-3, 2.5,
    // 40).
    EXPECT_TRUE(tl::approxEqual(h.position(), spot.transformPoint({0.f, 1.5f, -3.f})));
    EXPECT_LT(tl::angleBetween(h.rotation(), spot.rotation() * tl::angleAxis(15.f, tl::kUp)),
              1e-3f);
    // The container carries it from now on.
    const float y = h.position().y;
    // The container stood at (10, 0.5, 40), so this lifts it by 7.5 and moves it in no other
    // direction.
    at("/Site/Container").transform().setPosition({10.f, 8.f, 40.f});
    EXPECT_NEAR(h.position().y, y + 7.5f, 1e-3f);
}

}  // namespace

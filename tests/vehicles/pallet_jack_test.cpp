// The forklift's fork carriage: hold buttons within fixed limits, the "PalletHand" control
// within the scene's limits, one move of each per physics step, and a log line of the
// carriage's world height for every step a button is held.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/input/input.h"
#include "support/scene_fixture.h"
#include "vehicles/PalletJack.h"

namespace {

const char* kScene = R"(
objects:
  - name: Forklift
    position: [5, 1.5, 0]
    components:
      - {type: PalletJack, lifter: /Forklift/Mast/Carriage, minHand: -0.1, maxHand: 1}
    children:
      - name: Mast
        scale: [1, 2, 1]
        children:
          - name: Carriage
)";

class PalletJackTest : public testing_support::GameSceneTest {
protected:
    // Frames of exactly one physics step each.
    static constexpr double kStepFrame = 0.02;
    static constexpr float kStep = 2.f * 0.02f;  // moveSpeed 2, one step, in world units

    void SetUp() override {
        loadText(kScene);
        steps(1);
        engine.log().mark();
    }
    void steps(int n) { frames(n, kStepFrame); }
    game::PalletJack& jack() { return component<game::PalletJack>("/Forklift"); }
    tl::Transform& carriage() { return at("/Forklift/Mast/Carriage").transform(); }
    float h() { return carriage().localPosition().y; }
    void place(float localHeight) { carriage().setLocalPosition({0.f, localHeight, 0.f}); }
    void hand(float value) { engine.input().setAxis("PalletHand", value); }
    std::size_t logged() { return engine.log().lines().size() - engine.log().markIndex(); }

    // The mast is scaled by 2 upward: a world step of kStep is half that on the local height.
    static constexpr float kLocalStep = kStep / 2.f;
};

TEST_F(PalletJackTest, EachStepWithAButtonHeldLogsTheWorldHeightThenMoves) {
    place(0.25f);  // world height 1.5 + 2 * 0.25 = 2
    jack().UpPointerDown();
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        char text[32];
        auto r = std::to_chars(text, text + sizeof text, carriage().position().y);
        expected.push_back("Lifter y: " + std::string(text, r.ptr));
        steps(1);
    }
    EXPECT_EQ(expected.front(), "Lifter y: 2");
    std::vector<std::string> lines(
        logLines().begin() + static_cast<std::ptrdiff_t>(engine.log().markIndex()),
        logLines().end());
    EXPECT_EQ(lines, expected);
    EXPECT_NEAR(h(), 0.25f + 5 * kLocalStep, 1e-5f);

    jack().UpPointerUp();
    steps(5);
    EXPECT_EQ(logged(), 5u);  // nothing held: no lines, no motion
    EXPECT_NEAR(h(), 0.25f + 5 * kLocalStep, 1e-5f);
}

TEST_F(PalletJackTest, ButtonsStopOneStepPastTheirFixedLimits) {
    place(2.1f);
    jack().UpPointerDown();
    steps(20);
    EXPECT_GE(h(), 2.2f);
    EXPECT_LT(h(), 2.2f + kLocalStep);
    EXPECT_EQ(logged(), 20u);  // still one line per step at the limit
    jack().UpPointerUp();

    place(-0.1f);
    jack().DownPointerDown();
    steps(20);
    EXPECT_LE(h(), -0.2f);
    EXPECT_GT(h(), -0.2f - kLocalStep);
}

TEST_F(PalletJackTest, BothButtonsInsideTheLimitsCancelOut) {
    place(1.f);
    jack().UpPointerDown();
    jack().DownPointerDown();
    steps(10);
    EXPECT_NEAR(h(), 1.f, 1e-5f);
    EXPECT_EQ(logged(), 20u);  // a line for each button, each step
}

TEST_F(PalletJackTest, UpHeldAtTheTopBlocksEverythingElseUntilReleased) {
    place(2.3f);
    jack().UpPointerDown();
    jack().DownPointerDown();
    hand(-1.f);
    steps(10);
    EXPECT_EQ(h(), 2.3f);
    jack().UpPointerUp();
    steps(1);  // down button and control: two steps down
    EXPECT_NEAR(h(), 2.3f - 2 * kLocalStep, 1e-5f);
}

TEST_F(PalletJackTest, OnlyAFullyPressedControlMovesTheCarriageWithinItsLimits) {
    struct Case {
        float axis;
        float from;
        float after10;  // local height after 10 steps
    };
    const Case cases[] = {
        {0.9f, 0.5f, 0.5f},
        {0.99f, 0.5f, 0.5f},
        {-0.99f, 0.5f, 0.5f},
        {1.f, 0.5f, 0.5f + 10 * kLocalStep},
        {-1.f, 0.5f, 0.5f - 10 * kLocalStep},
        {1.f, 0.95f, 0.95f + 3 * kLocalStep},     // maxHand 1: one step past it, then stops
        {-1.f, -0.05f, -0.05f - 3 * kLocalStep},  // minHand -0.1
    };
    for (const Case& c : cases) {
        place(c.from);
        hand(c.axis);
        steps(10);
        EXPECT_NEAR(h(), c.after10, 1e-5f) << "axis " << c.axis << " from " << c.from;
        EXPECT_EQ(jack().StateHand, static_cast<int>(c.axis));
    }
    EXPECT_EQ(logged(), 0u);  // the control alone logs nothing
}

TEST_F(PalletJackTest, ButtonAndControlAddUp) {
    place(0.2f);
    jack().UpPointerDown();
    hand(1.f);
    steps(3);
    EXPECT_NEAR(h(), 0.2f + 6 * kLocalStep, 1e-5f);
}

TEST_F(PalletJackTest, TheButtonsAreBoundByName) {
    auto& j = jack();
    for (const char* op : {"UpPointerDown", "DownPointerDown"}) j.type().operation(op)->call(j, 0);
    EXPECT_TRUE(j.moveUp && j.moveDown);
    for (const char* op : {"UpPointerUp", "DownPointerUp"}) j.type().operation(op)->call(j, 0);
    EXPECT_FALSE(j.moveUp || j.moveDown);
}

TEST_F(PalletJackTest, NothingMovesWhilePhysicsIsPaused) {
    place(0.5f);
    jack().UpPointerDown();
    engine.clock().setTimeScale(0.0);
    steps(10);
    EXPECT_EQ(h(), 0.5f);
    EXPECT_EQ(logged(), 0u);
}

}  // namespace

// The bot's hands: a held on-screen button publishes its axis until let go, a hold is not
// pressed twice, a button whose scene went away is not touched, and releasing everything
// puts the bot's axes back to 0.
#include "bot/player_hands.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"

namespace {

class BotHandsTest : public testing_support::GameSceneTest {
protected:
    void loadPanel() {
        loadText(R"(
scene: Panel
objects:
  - name: Panel
    children:
      - name: Up
        rect: [0, 0, 100, 100]
        components:
          - type: Button
          - {type: TouchButton, axis: Lift, direction: 1}
      - name: Lever
        rect: [0, 100, 100, 20]
        components:
          - {type: Slider, minValue: 0, maxValue: 1}
)");
        frames(1);
    }
};

TEST_F(BotHandsTest, AHeldButtonPublishesItsAxisUntilLetGo) {
    loadPanel();
    bot::PlayerHands hands(engine);
    ASSERT_TRUE(hands.hold("/Panel/Up"));
    EXPECT_TRUE(hands.hold("/Panel/Up"));  // already held: no second press
    frames(2);
    EXPECT_EQ(engine.input().axis("Lift"), 1.f);
    EXPECT_TRUE(hands.holding("/Panel/Up"));
    hands.letGo("/Panel/Up");
    frames(2);
    EXPECT_EQ(engine.input().axis("Lift"), 0.f);
    EXPECT_FALSE(hands.holding("/Panel/Up"));
    EXPECT_FALSE(hands.hold("/Panel/Nowhere"));
    EXPECT_FALSE(hands.drag("/Panel/Up", 1.f));  // no slider there
    EXPECT_TRUE(hands.drag("/Panel/Lever", 0.8f));
    EXPECT_FLOAT_EQ(at("/Panel/Lever").getComponent<tl::Slider>()->value(), 0.8f);
}

TEST_F(BotHandsTest, ReleasingAllLetsGoOfAxesAndOfButtonsStillThere) {
    loadPanel();
    bot::PlayerHands hands(engine);
    hands.setAxis("Vertical", 0.6f);
    hands.hold("/Panel/Up");
    frames(2);
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.6f);
    hands.releaseAll();
    frames(2);
    EXPECT_EQ(engine.input().axis("Vertical"), 0.f);
    EXPECT_EQ(engine.input().axis("Lift"), 0.f);

    // The scene goes while the button is held: nothing is sent to the gone object.
    hands.hold("/Panel/Up");
    frames(1);
    loadText("scene: Empty\nobjects:\n  - name: Other\n", "Empty");
    hands.releaseAll();
    frames(1);
    EXPECT_FALSE(hands.holding("/Panel/Up"));
}

}  // namespace

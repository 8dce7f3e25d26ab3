#include "ui/AutoType2.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"
#include "ui/letters.h"
#include "ui/scene_seconds.h"

namespace game {

void AutoType2::describe(tl::ComponentType& type) {
    tl::TypeBuilder<AutoType2>(type)
        .field("letterPause", &AutoType2::letterPause)
        .field("message", &AutoType2::message);
}

// The text is taken as the object comes to life: a panel shown in the middle of a frame is
// drawn before its Start runs, and would flash the whole text for that frame.
void AutoType2::Awake() {
    txtStory = gameObject().getComponent<tl::Label>();
    if (!txtStory) return;
    message = txtStory->text;
    txtStory->text.clear();
}

void AutoType2::Start() {
    if (txtStory) startSequence(TypeText());
}

tl::Sequence AutoType2::TypeText() {
    const std::string text = message;
    txtStory->text.reserve(text.size());  // no allocation letter by letter
    for (std::string_view letter : Letters(text)) {
        txtStory->text += letter;
        co_await tl::nextFrame();
        co_await tl::seconds(sceneSeconds(letterPause));
    }
    co_await tl::seconds(5.0);
    if (tl::Transform* panel = transform().parent()) panel->gameObject().setActive(false);
}

}  // namespace game

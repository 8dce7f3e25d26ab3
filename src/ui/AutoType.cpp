#include "ui/AutoType.h"

#include <utility>

#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"
#include "ui/letters.h"
#include "ui/scene_seconds.h"

namespace game {

void AutoType::describe(tl::ComponentType& type) {
    tl::TypeBuilder<AutoType>(type)
        .field("letterPause", &AutoType::letterPause)
        .field("message", &AutoType::message);
}

void AutoType::typeText(tl::Label* txt, std::string messg) {
    message = std::move(messg);
    txt->text.clear();
    startSequence(TypeText(txt));
}

tl::Sequence AutoType::TypeText(tl::Label* txt) {
    // A copy: a later change of `message` does not change this typing.
    const std::string text = message;
    txt->text.reserve(txt->text.size() + text.size());  // no allocation letter by letter
    for (std::string_view letter : Letters(text)) {
        txt->text += letter;
        co_await tl::nextFrame();
        co_await tl::seconds(sceneSeconds(letterPause));
    }
}

}  // namespace game

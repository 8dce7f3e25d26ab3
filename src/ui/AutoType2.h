#pragma once
// Types the text its own label holds at scene start, letter by letter, then hides the panel
// that holds the label 5 seconds after the last letter.
#include <string>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Label;
}

namespace game {

class AutoType2 : public tl::Component {
public:
    static constexpr const char* kTypeName = "AutoType2";
    static void describe(tl::ComponentType& type);

    float letterPause = 0.2f;
    std::string message;
    tl::Label* txtStory = nullptr;

    void Awake();
    void Start();
    tl::Sequence TypeText();
};

}  // namespace game

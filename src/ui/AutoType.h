#pragma once
// Types a message into a label letter by letter when another component asks it to.
#include <string>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Label;
}

namespace game {

class AutoType : public tl::Component {
public:
    static constexpr const char* kTypeName = "AutoType";
    static void describe(tl::ComponentType& type);

    float letterPause = 0.2f;
    std::string message;

    // Clears the label and types `messg` into it; the first letter appears at once.
    void typeText(tl::Label* txt, std::string messg);
    tl::Sequence TypeText(tl::Label* txt);
};

}  // namespace game

#pragma once
// The phone's back key on a screen: Esc on the desktop, or a pad's Back. While its
// object is active, a press of the key runs onBack; with no bindings there it clicks the
// Button on its own object (when that takes presses), so a screen's "Back", "Pause" or
// "Resume" button says in its scene file that the back key is it. One press acts once:
// a back key that a press switches on (the pause panel's) does not take that same press.
#include <cstdint>

#include "platform/app/statics.h"
#include "platform/scene/component.h"
#include "platform/ui/operation_binding.h"

namespace tl {

class BackKey : public Component {
public:
    static constexpr const char* kTypeName = "BackKey";
    static void describe(ComponentType& type);

    UiEvent onBack;

    void Update();

private:
    // The frame whose press a back key has taken, if any: frames count from 1.
    static std::uint64_t takenFrame_;
    static const StaticReset takenReset_;
};

}  // namespace tl

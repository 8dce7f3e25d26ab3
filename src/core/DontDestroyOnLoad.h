#pragma once
// Keeps its object across scene loads; only the first such object of a run survives, later
// copies destroy themselves at once.
#include "platform/scene/component.h"

namespace game {

class DontDestroyOnLoad : public tl::Component {
public:
    static constexpr const char* kTypeName = "DontDestroyOnLoad";

    // Shared by every object carrying the component, for the whole run.
    static bool created;

    void Awake();
};

}  // namespace game

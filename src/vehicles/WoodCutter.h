#pragma once
// The wood-cutting machine. A cut is a chain of tweens: the saw carriage travels to the log,
// the blade goes down, the cutting pass, then the log gives way to blocks, the blade goes up
// and the forklift takes over. The second cut completes the level 3 seconds after its pass.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class AudioSource;
}

namespace game {

class WoodCutter : public tl::Component {
public:
    static constexpr const char* kTypeName = "WoodCutter";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Cutter = nullptr;  // the saw carriage; its first child is the blade
    tl::GameObject* Dust = nullptr;
    tl::GameObject* cutButton = nullptr;
    // The log found at the end of the last pass. It is destroyed at the end of that frame, so
    // this only names it; it is not a scene field.
    tl::GameObject* tree = nullptr;
    tl::GameObject* woodenBlock1 = nullptr;
    tl::GameObject* woodenBlock2 = nullptr;
    tl::GameObject* Lifter = nullptr;
    tl::GameObject* LifterCam = nullptr;
    tl::GameObject* AnimCam = nullptr;
    tl::GameObject* LifterControlls = nullptr;
    // The saw's loop, running from the cut button to the end of the pass; none keeps it quiet.
    tl::AudioSource* sawSound = nullptr;
    std::int32_t count = 0;  // passes finished

    void Awake();
    // Bound to the cut button.
    void Cut();
    tl::Sequence CompleteMyLevel();

private:
    tl::Transform& blade() const;
    void lowerBlade();
    void cuttingPass();
    void endOfPass();
    void handOverToForklift();
};

}  // namespace game

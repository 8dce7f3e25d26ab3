#pragma once
// The consent screen: passes straight on once consent is stored, else waits for the player.
#include <string>

#include "platform/scene/component.h"

namespace game {

class PrivacyPolicyController : public tl::Component {
public:
    static constexpr const char* kTypeName = "PrivacyPolicyController";
    static void describe(tl::ComponentType& type);

    // The store key of the consent flag; 1 once the player accepted.
    static constexpr const char* kPolicyAgreedKey = "PolicyAgreed";

    std::string PrivacyPolicyLink = "https://www.timberline-games.example/Privacy.html";

    void Start();
    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();

private:
    void loadNextScene();
};

}  // namespace game

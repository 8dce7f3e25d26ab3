#pragma once
// The main menu: restores sound and time, counts the visit, and leads to the level select,
// the store page and the more-games page.
#include <string>

#include "platform/scene/component.h"

namespace tl {
class AudioSource;
}

namespace game {

class MainMenuUI : public tl::Component {
public:
    static constexpr const char* kTypeName = "MainMenuUI";
    static void describe(tl::ComponentType& type);

    std::string BtnClickClip;
    tl::AudioSource* srcBtnClick = nullptr;

    void Start();
    void OnGUI();

    void PlaySound();
    void btn_Play();
    void btn_More_Fun();
    void btn_rate_Now();
    void btn_Settings();
    void btn_Exit();
};

}  // namespace game

#pragma once
// The session controller of a gameplay scene: ends levels as won or lost, applies the unlock
// rule and runs the in-level panels and their buttons.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class GameObject;
}

namespace game {

class LevelManager;

class GameManager : public tl::Component {
public:
    static constexpr const char* kTypeName = "GameManager";
    static void describe(tl::ComponentType& type);

    tl::GameObject* pnLevelComplete = nullptr;
    tl::GameObject* pnGamePlay = nullptr;
    tl::GameObject* pnGameOver = nullptr;
    tl::GameObject* pnPause = nullptr;
    tl::GameObject* nextButton = nullptr;
    LevelManager* levelManager = nullptr;

    // The session controller of the current gameplay scene; empty when there is none.
    static GameManager* Instance;

    bool isCompleted = false;
    bool isOver = false;

    void Awake();
    void Start();
    void OnDestroy();

    void LevelComplete();
    void GameOver();

    void btn_pause();
    void btn_resume();
    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_Settings();

    tl::Sequence waitlevelComplete();
    tl::Sequence waitGameOver();
    tl::Sequence lateMenuGo();

private:
    std::int32_t levelCount() const;
};

}  // namespace game

#pragma once
// The level setup director on every level root: plays the optional intro, then hands control
// over by switching on the level's machines, cameras and control panels and pointing the
// minimap and the follow camera at what the player controls.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace tl

namespace game {

class LevelHandler : public tl::Component {
public:
    static constexpr const char* kTypeName = "LevelHandler";
    static void describe(tl::ComponentType& type);

    // Intro cut-scene and HUD.
    bool EnableCutScene = false;
    float CutCamShiftDuration = 0.f;
    tl::GameObject* CutSceneCamera = nullptr;
    tl::GameObject* cameraTouch = nullptr;
    tl::GameObject* messageImage = nullptr;
    tl::GameObject* person = nullptr;
    tl::GameObject* VehicleDummy = nullptr;
    tl::GameObject* PauseBtn = nullptr;
    tl::GameObject* InfoBtn = nullptr;
    tl::GameObject* Timer = nullptr;
    tl::GameObject* MissionInfo = nullptr;
    tl::CanvasGroup* MapCanvas = nullptr;
    tl::GameObject* Minimap = nullptr;

    // Cameras and camera rigs.
    bool EnableFollowCam = false;
    tl::GameObject* FollowCamera = nullptr;
    bool EnablePivra_CExcavator = false;
    tl::GameObject* Pivra_CExcavator = nullptr;
    bool EnablePivra_Loader = false;
    tl::GameObject* Pivra_Loader = nullptr;
    bool EnablePivra_Lifter = false;
    tl::GameObject* Pivra_Lifter = nullptr;
    bool EnablePivra_WoodCutter = false;
    tl::GameObject* Pivra_WoodCutter = nullptr;
    bool EnablePivra_ExcavatorTree = false;
    tl::GameObject* Pivra_ExcavatorTree = nullptr;
    bool EnablePivra_Human = false;
    tl::GameObject* Pivra_Human = nullptr;
    bool EnablePivra_TrailerTruck = false;
    tl::GameObject* Pivra_TrailerTruck = nullptr;
    bool EnablePivra_Crane = false;
    tl::GameObject* Pivra_Crane = nullptr;

    // Machines and worker.
    bool Enable_TC_Excavator = false;
    bool canCtrlTcExcava = false;
    tl::GameObject* TreeCutterExcavator = nullptr;
    tl::Transform* T_TC_Excavator = nullptr;
    bool EnableTrailerTruck = false;
    bool canCtrlTTruck = false;
    tl::GameObject* TrailerTruck = nullptr;
    tl::Transform* T_TrailerTruck = nullptr;
    bool EnableHuman = false;
    tl::GameObject* HumanPlayer = nullptr;
    tl::Transform* T_HumanPlayer = nullptr;
    bool EnableLoader = false;
    bool canCtrlLoader = false;
    tl::GameObject* Loader = nullptr;
    tl::Transform* T_Loader = nullptr;
    bool EnableCompactExcavator = false;
    bool canCtrlCompactExca = false;
    tl::GameObject* CompactExcavator = nullptr;
    tl::Transform* T_Compact_Excavator = nullptr;
    bool EnableForkLifter = false;
    bool canCtrlForklifter = false;
    tl::GameObject* Forklifter = nullptr;
    tl::Transform* T_Forklifter = nullptr;
    bool EnableCrane = false;
    tl::GameObject* Crane = nullptr;

    // Control panels.
    bool EnableCarControls = false;
    tl::GameObject* CarControls = nullptr;
    bool EnableLifterControls = false;
    tl::GameObject* ForkLifterControls = nullptr;
    bool EnableExcavatorControls = false;
    tl::GameObject* ExcavatorControls = nullptr;
    bool EnableCraneControls = false;
    tl::GameObject* CraneControls = nullptr;
    bool EnableExcavatorCompactControls = false;
    tl::GameObject* ExcavatorCompactControls = nullptr;

    // Read by nothing; kept so scenes can carry them.
    tl::GameObject* Maps = nullptr;
    tl::GameObject* fillImage = nullptr;

    void Start();
    void EnabelMainControls();
    void ControlsConditions();
    tl::Sequence Duration1();
    tl::Sequence Duration();

private:
    // A drivable machine: switched on, and made the player's when `canControl`.
    void handOver(bool canControl, tl::GameObject* machine, tl::Transform* cameraTarget);
    void pointMinimapAt(tl::GameObject* target);
    void pointFollowCameraAt(tl::Transform* target);
    void showHud();
};

}  // namespace game

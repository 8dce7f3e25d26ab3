/*
 * Takes a level from its authored state to a playable one. Start either goes straight to
 * ControlsConditions or hides the HUD and runs the intro in Duration1, which ends by starting
 * Duration; that restores the HUD and then calls the same ControlsConditions. ControlsConditions
 * only switches things on, so a false flag leaves its object as the scene has it. The machines
 * share one minimap target and one follow camera target, so the order in which they are handed
 * over decides where both end up.
 */
#include "core/LevelHandler.h"

#include "core/FollowCameraScript.h"
#include "platform/anim/animator.h"
#include "platform/packages/minimap.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"

namespace game {

namespace {
// Object fields that a scene leaves unassigned stay null; the check here lets callers run through
// every slot without testing each one.
void show(tl::GameObject* o, bool active) {
    if (o) o->setActive(active);
}
}  // namespace

void LevelHandler::describe(tl::ComponentType& type) {
    using L = LevelHandler;
    // Each string is the name under which a member is bound, separate from the C++ identifier.
    // Renaming a member is harmless as long as its string stays, odd spellings included; changing
    // a string breaks whatever refers to the old name.
    tl::TypeBuilder<L>(type)
        .field("EnableCutScene", &L::EnableCutScene)
        .field("CutCamShiftDuration", &L::CutCamShiftDuration)
        .field("CutSceneCamera", &L::CutSceneCamera)
        .field("cameraTouch", &L::cameraTouch)
        .field("messageImage", &L::messageImage)
        .field("person", &L::person)
        .field("VehicleDummy", &L::VehicleDummy)
        .field("PauseBtn", &L::PauseBtn)
        .field("InfoBtn", &L::InfoBtn)
        .field("Timer", &L::Timer)
        .field("MissionInfo", &L::MissionInfo)
        .field("MapCanvas", &L::MapCanvas)
        .field("Minimap", &L::Minimap)
        .field("EnableFollowCam", &L::EnableFollowCam)
        .field("FollowCamera", &L::FollowCamera)
        .field("EnablePivra_CExcavator", &L::EnablePivra_CExcavator)
        .field("Pivra_CExcavator", &L::Pivra_CExcavator)
        .field("EnablePivra_Loader", &L::EnablePivra_Loader)
        .field("Pivra_Loader", &L::Pivra_Loader)
        .field("EnablePivra_Lifter", &L::EnablePivra_Lifter)
        .field("Pivra_Lifter", &L::Pivra_Lifter)
        .field("EnablePivra_WoodCutter", &L::EnablePivra_WoodCutter)
        .field("Pivra_WoodCutter", &L::Pivra_WoodCutter)
        .field("EnablePivra_ExcavatorTree", &L::EnablePivra_ExcavatorTree)
        .field("Pivra_ExcavatorTree", &L::Pivra_ExcavatorTree)
        .field("EnablePivra_Human", &L::EnablePivra_Human)
        .field("Pivra_Human", &L::Pivra_Human)
        .field("EnablePivra_TrailerTruck", &L::EnablePivra_TrailerTruck)
        .field("Pivra_TrailerTruck", &L::Pivra_TrailerTruck)
        .field("EnablePivra_Crane", &L::EnablePivra_Crane)
        .field("Pivra_Crane", &L::Pivra_Crane)
        .field("Enable_TC_Excavator", &L::Enable_TC_Excavator)
        .field("canCtrlTcExcava", &L::canCtrlTcExcava)
        .field("TreeCutterExcavator", &L::TreeCutterExcavator)
        .field("T_TC_Excavator", &L::T_TC_Excavator)
        .field("EnableTrailerTruck", &L::EnableTrailerTruck)
        .field("canCtrlTTruck", &L::canCtrlTTruck)
        .field("TrailerTruck", &L::TrailerTruck)
        .field("T_TrailerTruck", &L::T_TrailerTruck)
        .field("EnableHuman", &L::EnableHuman)
        .field("HumanPlayer", &L::HumanPlayer)
        .field("T_HumanPlayer", &L::T_HumanPlayer)
        .field("EnableLoader", &L::EnableLoader)
        .field("canCtrlLoader", &L::canCtrlLoader)
        .field("Loader", &L::Loader)
        .field("T_Loader", &L::T_Loader)
        .field("EnableCompactExcavator", &L::EnableCompactExcavator)
        .field("canCtrlCompactExca", &L::canCtrlCompactExca)
        .field("CompactExcavator", &L::CompactExcavator)
        .field("T_Compact_Excavator", &L::T_Compact_Excavator)
        .field("EnableForkLifter", &L::EnableForkLifter)
        .field("canCtrlForklifter", &L::canCtrlForklifter)
        .field("Forklifter", &L::Forklifter)
        .field("T_Forklifter", &L::T_Forklifter)
        .field("EnableCrane", &L::EnableCrane)
        .field("Crane", &L::Crane)
        .field("EnableCarControls", &L::EnableCarControls)
        .field("CarControls", &L::CarControls)
        .field("EnableLifterControls", &L::EnableLifterControls)
        .field("ForkLifterControls", &L::ForkLifterControls)
        .field("EnableExcavatorControls", &L::EnableExcavatorControls)
        .field("ExcavatorControls", &L::ExcavatorControls)
        .field("EnableCraneControls", &L::EnableCraneControls)
        .field("CraneControls", &L::CraneControls)
        .field("EnableExcavatorCompactControls", &L::EnableExcavatorCompactControls)
        .field("ExcavatorCompactControls", &L::ExcavatorCompactControls)
        .field("Maps", &L::Maps)
        .field("fillImage", &L::fillImage)
        .operation("EnabelMainControls", &L::EnabelMainControls)
        .operation("ControlsConditions", &L::ControlsConditions);
}

void LevelHandler::Start() {
    // Without the intro the HUD is not touched at all: buttons, timer, mission info and map keep
    // the state the scene gave them.
    if (!EnableCutScene) {
        ControlsConditions();
        return;
    }
    show(MissionInfo, false);
    show(CutSceneCamera, true);
    show(PauseBtn, false);
    show(InfoBtn, false);
    show(Timer, false);
    // The map is hidden through its alpha rather than by deactivating it, so showHud has to
    // restore the alpha to 1 to bring it back.
    if (MapCanvas) MapCanvas->alpha = 0.f;
    startSequence(Duration1());
}

// Joins the sequence after the intro. Unlike a direct call to ControlsConditions, this also
// reveals the HUD.
void LevelHandler::EnabelMainControls() {
    startSequence(Duration());
}

// The waits add up: with CutCamShiftDuration at 4, the view changes at about 4 seconds,
// VehicleDummy appears at 6, and the props are cleared and Duration starts at 9.
tl::Sequence LevelHandler::Duration1() {
    co_await tl::seconds(CutCamShiftDuration);
    // The new view goes on before the old one goes off, so the two overlap instead of leaving a
    // gap between them.
    show(cameraTouch, true);
    show(CutSceneCamera, false);
    show(messageImage, true);
    // Nothing here activates person, so it must already be active in the scene for the walk to be
    // seen. The path follower and the animator are independent: with only one of them present,
    // that one still runs.
    if (person) {
        if (auto* walker = person->getComponent<tl::PathFollower>()) walker->setEnabled(true);
        if (auto* animator = person->getComponent<tl::Animator>()) animator->setBool("Walk", true);
    }
    co_await tl::seconds(2.0);
    show(VehicleDummy, true);
    co_await tl::seconds(3.0);
    show(cameraTouch, false);
    show(person, false);
    show(VehicleDummy, false);
    show(messageImage, false);
    startSequence(Duration());
}

tl::Sequence LevelHandler::Duration() {
    co_await tl::seconds(0.0);
    showHud();
    ControlsConditions();
}

void LevelHandler::showHud() {
    show(PauseBtn, true);
    show(InfoBtn, true);
    show(Timer, true);
    if (MapCanvas) MapCanvas->alpha = 1.f;
    show(MissionInfo, true);
}

void LevelHandler::pointMinimapAt(tl::GameObject* target) {
    if (!Minimap) return;
    if (auto* map = Minimap->getComponent<tl::Minimap>()) map->target = target;
}

// With EnableFollowCam off the rig keeps its old target, even if FollowCamera is assigned.
// Otherwise the target is overwritten as given, so a null one clears it.
void LevelHandler::pointFollowCameraAt(tl::Transform* target) {
    if (!EnableFollowCam || !FollowCamera) return;
    if (auto* rig = FollowCamera->getComponent<FollowCameraScript>()) rig->target = target;
}

// An unassigned machine returns before anything is changed, so the minimap and camera stay on the
// machine handed over earlier.
void LevelHandler::handOver(bool canControl, tl::GameObject* machine, tl::Transform* cameraTarget) {
    if (!machine) return;
    // Without control the machine still appears, but as scenery: its own canControl flag is left
    // as it was, not forced to false, and neither target moves.
    if (canControl) {
        pointMinimapAt(machine);
        if (auto* driving = machine->getComponent<tl::VehicleController>())
            driving->canControl = true;
        pointFollowCameraAt(cameraTarget);
    }
    // Activation comes last, so the driving flag and both targets are already set when the machine
    // becomes active.
    machine->setActive(true);
}

void LevelHandler::ControlsConditions() {
    // Camera rigs first, in this order.
    const std::pair<bool, tl::GameObject*> rigs[] = {
        {EnablePivra_Crane, Pivra_Crane},
        {EnablePivra_CExcavator, Pivra_CExcavator},
        {EnablePivra_TrailerTruck, Pivra_TrailerTruck},
        {EnablePivra_Loader, Pivra_Loader},
        {EnablePivra_Lifter, Pivra_Lifter},
        {EnablePivra_WoodCutter, Pivra_WoodCutter},
        {EnablePivra_ExcavatorTree, Pivra_ExcavatorTree},
        {EnablePivra_Human, Pivra_Human},
    };
    for (const auto& [enabled, rig] : rigs)
        if (enabled) show(rig, true);
    if (EnableFollowCam) show(FollowCamera, true);
    // The crane is only switched on. It takes neither the minimap nor the follow camera, and has
    // no control flag here.
    if (EnableCrane) show(Crane, true);

    // Machines: the targets are plain assignments, so the last controlled one keeps them.
    if (Enable_TC_Excavator) handOver(canCtrlTcExcava, TreeCutterExcavator, T_TC_Excavator);
    if (EnableTrailerTruck) handOver(canCtrlTTruck, TrailerTruck, T_TrailerTruck);
    // The worker has no control flag, so enabling it always claims both targets, taking them from
    // a truck or tree cutter handled above.
    if (EnableHuman) {
        pointMinimapAt(HumanPlayer);
        show(HumanPlayer, true);
        pointFollowCameraAt(T_HumanPlayer);
    }
    // For example, with TrailerTruck and Loader both enabled and controllable, both get canControl
    // set, but the minimap and camera end on Loader because it comes later. If canCtrlLoader is
    // false, they stay on TrailerTruck.
    if (EnableLoader) handOver(canCtrlLoader, Loader, T_Loader);
    if (EnableCompactExcavator) handOver(canCtrlCompactExca, CompactExcavator, T_Compact_Excavator);
    if (EnableForkLifter) handOver(canCtrlForklifter, Forklifter, T_Forklifter);

    // Panels follow their own flags, not the machines enabled above, so a scene must set the
    // matching flag itself, and several panels can be shown together.
    const std::pair<bool, tl::GameObject*> panels[] = {
        {EnableCarControls, CarControls},
        {EnableLifterControls, ForkLifterControls},
        {EnableExcavatorControls, ExcavatorControls},
        {EnableCraneControls, CraneControls},
        {EnableExcavatorCompactControls, ExcavatorCompactControls},
    };
    for (const auto& [enabled, panel] : panels)
        if (enabled) show(panel, true);
}

}  // namespace game

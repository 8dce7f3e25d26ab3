/*
 * Start picks the level's text and either types it through an AutoType on the same object or
 * writes it straight into the label. The two button operations set the time scale and toggle the
 * panel; Start leaves the time scale alone.
 */
#include "ui/MissionUI.h"

#include "core/Preferences.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"
#include "ui/AutoType.h"

namespace game {

void MissionUI::describe(tl::ComponentType& type) {
    tl::TypeBuilder<MissionUI>(type)
        .field("txtMission", &MissionUI::txtMission)
        .field("panelMission", &MissionUI::panelMission)
        .field("missions", &MissionUI::missions)
        .operation("btnCloseBriefing", &MissionUI::btnCloseBriefing)
        .operation("btnOpenBriefing", &MissionUI::btnOpenBriefing);
}

void MissionUI::Start() {
    if (panelMission) panelMission->setActive(true);
    const std::int32_t level = Preferences::Instance().Level();
    // No entry for the level: the label keeps its scene text.
    if (level < 1 || level > static_cast<std::int32_t>(missions.size()) || !txtMission) return;
    // Level 3 reads missions[2]; the check above has ruled out 0, negatives and levels past the
    // list.
    const std::string& text = missions[static_cast<std::size_t>(level - 1)];
    typer_ = gameObject().getComponent<AutoType>();
    if (typer_)
        typer_->typeText(txtMission, text);
    else
        txtMission->text = text;
}

void MissionUI::btnCloseBriefing() {
    tl::engine().clock().setTimeScale(1.0);
    if (panelMission) panelMission->setActive(false);
}

void MissionUI::btnOpenBriefing() {
    tl::engine().clock().setTimeScale(0.0);
    if (panelMission) panelMission->setActive(true);
    // A set typer_ implies a set txtMission, since Start assigns it only after checking the label.
    if (typer_) {
        // Stopped before the full text is written, or the typing would later append its remaining
        // letters to it.
        typer_->stopAllSequences();
        txtMission->text = typer_->message;
    }
}

}  // namespace game

/*
 * Start launches one sequence that waits, then swaps two dialog objects, either of which may be
 * unset.
 */
#include "ui/CutScenDialog.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void CutScenDialog::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CutScenDialog>(type)
        .field("BuilderDialog", &CutScenDialog::BuilderDialog)
        .field("CivilianDialog", &CutScenDialog::CivilianDialog);
}

void CutScenDialog::Start() {
    startSequence(Dialog());
}

tl::Sequence CutScenDialog::Dialog() {
    co_await tl::seconds(6.0);
    // No wait separates the two calls, so the dialogs change over within one frame.
    if (CivilianDialog) CivilianDialog->setActive(false);
    if (BuilderDialog) BuilderDialog->setActive(true);
}

}  // namespace game

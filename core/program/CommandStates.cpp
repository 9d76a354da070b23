// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/CommandStates.h"

#include "core/editing/EditState.h"

namespace Life {

TCommandStates DeriveCommandStates(TCommandEvent event, const TCommandSituation &s)
{
    TCommandStates states;
    const auto set = [&states](TCommandGroup g, bool on) { states[std::size_t(g)] = on; };
    using G = TCommandGroup;
    // A stopped field: the commands that need live cells, and the View menus,
    // which empty the field, as their inverse.
    const auto stoppedField = [&set](bool live) {
        for (G g : {G::Start, G::Clear, G::Custom, G::Next})
            set(g, live);
        set(G::View, !live);
    };
    switch (event) {
    case TCommandEvent::Created:
    case TCommandEvent::AllDead:
        stoppedField(false);
        set(G::Stop, false);
        set(G::Saving, false);
        set(G::Exit, true);
        break;
    case TCommandEvent::Start:
        for (G g : {G::Start, G::Clear, G::Custom, G::Next, G::Exit, G::View})
            set(g, false);
        set(G::Stop, true);
        break;
    case TCommandEvent::Stop:
        stoppedField(true);
        set(G::Stop, false);
        set(G::Exit, true);
        // The last cells may have died in the generation just shown.
        set(G::View, s.FieldEmpty);
        break;
    case TCommandEvent::Cleared:
        stoppedField(false);
        set(G::Stop, false);
        set(G::Saving, false);
        break;
    case TCommandEvent::FieldOptionsApplied:
        stoppedField(false);
        set(G::Stop, false);
        break;
    case TCommandEvent::Static:
        stoppedField(true);
        set(G::Stop, false);
        set(G::Exit, true);
        break;
    case TCommandEvent::FieldEdited:
        stoppedField(!s.FieldEmpty);
        set(G::Saving, !s.FieldEmpty);
        break;
    case TCommandEvent::PatternPlaced:
        // During a run the states stay as the run set them.
        if (!s.Running) {
            stoppedField(true);
            set(G::Saving, true);
        }
        break;
    case TCommandEvent::FieldLoaded:
        // Loading has stopped any run, so Exit is back; an empty field
        // changes nothing else.
        set(G::Exit, true);
        if (!s.FieldEmpty) {
            stoppedField(true);
            set(G::Stop, false);
            set(G::Saving, true);
        }
        break;
    case TCommandEvent::EditModeChosen:
    case TCommandEvent::HistoryChanged:
    case TCommandEvent::UniverseChosen:
        break;
    }
    // After every event: the menus, the edit modes and the history.
    set(G::MainMenus, true);
    set(G::DrawingMode, s.EditMode != DrawingMode);
    set(G::DotMode, s.EditMode != DotMode);
    set(G::EraseMode, s.EditMode != EraseMode);
    set(G::MarkingMode, s.EditMode != MarkingMode);
    set(G::Delete, s.EditMode == MarkingMode);
    set(G::Undo, !s.Running && s.CanUndo);
    set(G::Redo, !s.Running && s.CanRedo);
    set(G::Back, !s.Running && s.CanBack);
    set(G::UniverseView, s.UniverseShown);
    set(G::Universe, !s.Running);
    return states;
}

} // namespace Life

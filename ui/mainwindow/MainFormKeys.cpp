// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard editing: Shift + arrow shifts the visible population one cell;
// in a universe the plain arrows pan the view.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "core/editing/Shift.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"

using namespace Life;

namespace {

// The virtual key code of an arrow, 0 for any other key.
std::uint16_t ArrowKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    default: return 0;
    }
}

} // namespace

void TMainForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const std::uint16_t code = ArrowKeyCode(Key);
    // Plain arrows pan a universe's view, during a run too.
    if (code != 0 && Universe.Shown() && !(Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        PanByStep(Universe.View, code == KeyLeft ? -1 : code == KeyRight ? 1 : 0,
                  code == KeyUp ? -1 : code == KeyDown ? 1 : 0);
        ViewMoved();
        return;
    }
    if (code == 0 || !Shift.testFlag(Qt::ShiftModifier) || ShiftRefused(Engine, code))
        return;
    const TUndoStep step;
    // A running evolution waits for the shift and goes on from the moved field.
    Timer1->WhilePaused([code] { ShiftPopulation(Engine, code, PaintLiveCell, PaintDeadCell); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse editing: the four edit modes, presses and drags on the field, the
// marking rectangle and the Delete command that empties it.
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/widgets/FieldCanvas.h"
#include "ui/mainwindow/StatusBar.h"
#include "core/editing/EditState.h"
#include "core/editing/FieldPatterns.h"
#include "core/editing/Transform.h"
#include "ui/platform/Message.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "core/display/UniverseView.h"

#include <QAction>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

using namespace Life;

namespace {

TKeysHeld KeysOf(Qt::KeyboardModifiers shift)
{
    return {shift.testFlag(Qt::ShiftModifier), shift.testFlag(Qt::AltModifier),
            shift.testFlag(Qt::ControlModifier)};
}

// The cell a press at client pixel (X, Y) acts on, on the field or not:
// in the classic field as its press mapping has it, in a universe the cell
// the view shows there.
std::pair<std::int64_t, std::int64_t> PressCellOf(int X, int Y)
{
    if (Universe.Shown()) {
        const TUniverseView &v = Universe.View;
        return {PixelToCell(v, v.OriginCol, X), PixelToCell(v, v.OriginRow, Y)};
    }
    return {PressColumn(Drawing, X), PressRow(Drawing, Y)};
}

// A press there may change a cell: in a universe only at one pixel a cell
// or more, where a pixel shows one cell.
bool PressCell(int X, int Y, int &col, int &row)
{
    const auto [c, r] = PressCellOf(X, Y);
    if (Universe.Shown() && (Universe.View.Scale < 1 || c < 0 || r < 0 || c >= Engine.FieldCols || r >= Engine.FieldRows))
        return false;
    col = int(c);
    row = int(r);
    return CellOnField(Engine, col, row);
}

bool PressInBand(int X, int Y)
{
    if (Universe.Shown())
        return X >= 0 && Y >= 0 && X < Universe.View.Width && Y < Universe.View.Height;
    return MoveInBand(Drawing, X, Y);
}

// The cells the drawn rectangle touches.
bool MarkedCellsOf(const TRect &rect, TCellRange &cells)
{
    if (!Universe.Shown())
        return MarkedCells(Drawing, Engine, rect, cells);
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return false;
    const TUniverseView &v = Universe.View;
    const std::int64_t extra = v.Scale < 0 ? -v.Scale - 1 : 0;
    const std::int64_t c0 = std::max<std::int64_t>(0, PixelToCell(v, v.OriginCol, rect.Left));
    const std::int64_t c1 = std::min<std::int64_t>(Engine.FieldCols - 1, PixelToCell(v, v.OriginCol, rect.Right - 1) + extra);
    const std::int64_t r0 = std::max<std::int64_t>(0, PixelToCell(v, v.OriginRow, rect.Top));
    const std::int64_t r1 = std::min<std::int64_t>(Engine.FieldRows - 1, PixelToCell(v, v.OriginRow, rect.Bottom - 1) + extra);
    if (c0 > c1 || r0 > r1)
        return false;
    cells = {std::int32_t(c0), std::int32_t(c1), std::int32_t(r0), std::int32_t(r1)};
    return true;
}

// The field Random fill fills without a marked area: in a universe the part
// the view shows.
TCellRange FillArea()
{
    if (!Universe.Shown())
        return VisibleField(Engine);
    TCellRange all{};
    if (!MarkedCellsOf(TRect{0, 0, Universe.View.Width, Universe.View.Height}, all))
        return TCellRange{0, -1, 0, -1};
    return all;
}

} // namespace

// ---------------------------------------------------------------- modes

// The mode items show which mode is on (see UpdateCommands).
void TMainForm::SetEditMode(int mode)
{
    Editing.EditMode = mode;
    UpdateCommands(TCommandEvent::EditModeChosen);
}

void TMainForm::Drawingmode1Click() { SetEditMode(DrawingMode); }
void TMainForm::N20Click() { SetEditMode(DrawingMode); }
void TMainForm::Dotmode1Click() { SetEditMode(DotMode); }
void TMainForm::N21Click() { SetEditMode(DotMode); }
void TMainForm::Erasemode1Click() { SetEditMode(EraseMode); }
void TMainForm::N24Click() { SetEditMode(EraseMode); }
void TMainForm::Markingmode1Click() { SetEditMode(MarkingMode); }
void TMainForm::N22Click() { SetEditMode(MarkingMode); }

// ---------------------------------------------------------------- after an edit

void TMainForm::RefreshEditAvailability()
{
    UpdateCommands(TCommandEvent::FieldEdited);
    FieldChanged();
    // The keys that shift the population go to the main window.
    Client->setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------- the marking rectangle

void TMainForm::DrawMarkRect()
{
    const TRect r = MarkRect(markStart.x(), markStart.y(), markEnd.x(), markEnd.y());
    Canvas->DrawFocusRect(r.Left, r.Top, r.Right, r.Bottom);
}

// Cells painted since the rectangle was drawn (a press in another mode, a
// run, a shift) cover parts of its outline; inverting it once more would
// turn those pixels into stray dots. A redraw from the planes takes it away
// wherever it still shows.
void TMainForm::EraseMarkRect()
{
    markDragging = false;
    RedrawField(); // and FieldRepainted forgets the rectangle
}

// A full redraw or a new field paints over the rectangle. Removing it later
// by inverting again would leave a stray outline, so a finished rectangle is
// forgotten; one still being dragged is drawn again on the new picture.
void TMainForm::FieldRepainted()
{
    if (markDragging)
        DrawMarkRect();
    else
        markShown = false;
}

// ---------------------------------------------------------------- mouse events

void TMainForm::FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The middle button drags the universe's view, also during a run.
    if (Universe.Shown() && Button == Qt::MiddleButton) {
        panStart = QPoint(X, Y);
        panFromCol = Universe.View.OriginCol;
        panFromRow = Universe.View.OriginRow;
        return;
    }
    if (Timer1->Enabled() || (Universe.Shown() ? !PressInBand(X, Y) : !PressOnField(Drawing, X, Y)))
        return;
    BeginUndoStroke();
    strokePoint = QPoint(X, Y);
    int col = 0, row = 0;
    // Only a pitch of 2 maps the first pixel off the field: no cell there.
    const bool onCell = PressCell(X, Y, col, row);
    const auto setCell = [&](bool live) {
        if (live)
            PaintLiveCell(col, row);
        else
            PaintDeadCell(col, row);
        Engine.SetCell(row, col, live ? 1 : 0);
    };
    switch (ChoosePressAction(Editing.EditMode, Button == Qt::LeftButton, KeysOf(Shift))) {
    case TPressAction::Draw:
        if (onCell)
            setCell(true);
        break;
    case TPressAction::Erase:
        if (onCell)
            setCell(false);
        break;
    case TPressAction::Mark:
        if (markShown)
            EraseMarkRect();
        markStart = markEnd = QPoint(X, Y);
        DrawMarkRect();
        markDragging = true;
        markShown = true;
        break;
    case TPressAction::Toggle:
        if (onCell)
            setCell(Engine.GetCell(row, col) == 0);
        break;
    case TPressAction::None:
        break;
    }
    RefreshEditAvailability();
}

void TMainForm::PressCellDirectly(int row, int col, Qt::KeyboardModifiers Shift)
{
    if (Timer1->Enabled() || !CellOnField(Engine, col, row))
        return;
    const TUndoStep step;
    switch (ChoosePressAction(Editing.EditMode, true, KeysOf(Shift))) {
    case TPressAction::Draw: Engine.SetCell(row, col, 1); break;
    case TPressAction::Erase: Engine.SetCell(row, col, 0); break;
    case TPressAction::Toggle: Engine.SetCell(row, col, Engine.GetCell(row, col) ? 0 : 1); break;
    case TPressAction::Mark:
    case TPressAction::None: return;
    }
    UniverseChanged();
    RefreshEditAvailability();
}

void TMainForm::FormMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (panStart && Universe.Shown() && Buttons.testFlag(Qt::MiddleButton)) {
        PanByPixels(Universe.View, panFromCol, panFromRow, X - panStart->x(), Y - panStart->y());
        ViewMoved();
        return;
    }
    if (!PressInBand(X, Y)) {
        strokePoint.reset();
        ShowPointerOut();
        return;
    }
    const TMoveActions actions =
        ChooseMoveActions(Editing.EditMode, Buttons.testFlag(Qt::LeftButton), KeysOf(Shift), markDragging);
    if (actions.PressForDrawing)
        PressAlongLine(Shift, X, Y);
    if (actions.PressForErasing)
        PressAlongLine(Shift, X, Y);
    if (actions.Stretch) {
        DrawMarkRect();
        markEnd = QPoint(X, Y);
        DrawMarkRect();
    }
    ShowPointerCoord(X, Y);
}

// A fast drag reports points cells apart; the cells between are pressed as
// the pointer crossed them, each once. A stroke that has ended (a release, a
// press in the zoom window) or left the field draws no line.
void TMainForm::PressAlongLine(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (UndoStrokeOpen() && strokePoint) {
        const QPoint from = *strokePoint;
        const int dx = X - from.x(), dy = Y - from.y();
        const int n = std::max(std::abs(dx), std::abs(dy));
        auto cell = PressCellOf(from.x(), from.y());
        const auto last = PressCellOf(X, Y);
        for (int i = 1; i < n; ++i) {
            const int x = from.x() + int(std::lround(double(dx) * i / n));
            const int y = from.y() + int(std::lround(double(dy) * i / n));
            if (PressCellOf(x, y) == cell)
                continue;
            cell = PressCellOf(x, y);
            if (PressInBand(x, y) && cell != last)
                FormMouseDown(Qt::LeftButton, Shift, x, y);
        }
    }
    FormMouseDown(Qt::LeftButton, Shift, X, Y);
}

void TMainForm::FormMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == Qt::MiddleButton && panStart) {
        panStart.reset();
        return;
    }
    markDragging = false;
    EndUndoStroke();
}

// ---------------------------------------------------------------- Delete

// Kills every live cell whose square the marked rectangle touches, then
// redraws the field, which also takes the rectangle away.
void TMainForm::Delete1Click()
{
    if (Editing.EditMode != MarkingMode || Timer1->Enabled() || !markShown)
        return;
    const TUndoStep step;
    TCellRange cells{};
    if (MarkedCellsOf(MarkRect(markStart.x(), markStart.y(), markEnd.x(), markEnd.y()), cells)) {
        for (int row = cells.FirstRow; row <= cells.LastRow; ++row)
            for (int col = cells.FirstCol; col <= cells.LastCol; ++col)
                if (Engine.GetCell(row, col))
                    Engine.SetCell(row, col, 0);
    }
    markDragging = false;
    RedrawField();
    RefreshEditAvailability();
}

void TMainForm::N25Click() { Delete1Click(); }

// ---------------------------------------------------------------- the marked area

bool TMainForm::MarkedArea(TCellRange &cells) const
{
    return markShown && MarkedCellsOf(MarkRect(markStart.x(), markStart.y(), markEnd.x(), markEnd.y()), cells);
}

void TMainForm::RedrawKeepingMark()
{
    const bool keep = markShown && !markDragging;
    RedrawField(); // forgets the rectangle it paints over
    if (keep) {
        DrawMarkRect();
        markShown = true;
    }
}

// ---------------------------------------------------------------- Random fill

// A soup in the marked area, or in the whole visible field. During a run it
// goes in at once, as a standard configuration does, and the run goes on.
void TMainForm::Randomfill1Click()
{
    static std::mt19937_64 random{std::random_device{}()};
    TCellRange area{};
    if (!MarkedArea(area))
        area = FillArea();
    const TUndoStep step;
    RandomFill(Engine, area, random);
    RedrawKeepingMark();
    if (!Timer1->Enabled())
        RefreshEditAvailability();
}

void TMainForm::N84Click() { Randomfill1Click(); }

// ---------------------------------------------------------------- rotate and flip

// The marked area, or every live visible cell when none is marked, turned
// about its own centre as one step; refused, with a message, when the
// result would leave the visible field.
void TMainForm::TransformArea(int transform)
{
    if (Timer1->Enabled())
        return;
    const auto t = TTransform(transform);
    TCellRange area{};
    TCellBox box;
    const bool marked = MarkedArea(area);
    if (marked)
        box = {area.FirstCol, area.FirstRow, area.LastCol - area.FirstCol + 1, area.LastRow - area.FirstRow + 1};
    else
        box = VisibleLiveBox(Engine.CurrentPlane, Engine.FieldCols, Engine.FieldRows);
    if (box.Width == 0)
        return;
    std::vector<std::uint8_t> plane = Engine.CurrentPlane;
    if (!TransformCells(plane, Engine.FieldCols, Engine.FieldRows, box, t)) {
        ShowMessage(InterfaceIsEnglish()
                               ? QStringLiteral("The turned cells would not fit in the field.")
                               : QStringLiteral("Повёрнутые клетки не поместятся на поле."));
        return;
    }
    const TUndoStep step;
    Engine.CurrentPlane = std::move(plane);
    // A turned area stays marked: the rectangle goes round its new box.
    if (marked && !markDragging) {
        const TCellBox turned = TransformedBox(box, t);
        markStart = CellRect(int(turned.Left), int(turned.Top)).center();
        markEnd = CellRect(int(turned.Left + turned.Width - 1), int(turned.Top + turned.Height - 1)).center();
    }
    RedrawKeepingMark();
    RefreshEditAvailability();
}

void TMainForm::Rotateclockwise1Click() { TransformArea(int(TTransform::RotateClockwise)); }
void TMainForm::Rotateanticlockwise1Click() { TransformArea(int(TTransform::RotateAnticlockwise)); }
void TMainForm::Flipleftright1Click() { TransformArea(int(TTransform::FlipLeftRight)); }
void TMainForm::Flipupdown1Click() { TransformArea(int(TTransform::FlipUpDown)); }

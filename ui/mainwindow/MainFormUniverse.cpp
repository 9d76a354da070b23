// SPDX-License-Identifier: GPL-3.0-or-later
// The universe: a field as large as the user wants, of which the window
// shows a part that zooms and pans. Its setting lives in a settings file of
// the program's own beside Life.Ini, whose 60 bytes have no room for it.
#include "ui/mainwindow/Life.h"

#include "core/analysis/PatternStats.h"
#include "core/display/FieldGeometry.h"
#include "core/editing/FieldPatterns.h"
#include "core/formats/PatternText.h"
#include "core/display/UniverseView.h"
#include "core/program/Memory.h"
#include "ui/dialogs/Universe.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/mainwindow/Windows.h"
#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/platform/Message.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/program/ProgramState.h"
#include "ui/widgets/FieldCanvas.h"
#include "ui/widgets/IdleTimer.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <new>

using namespace Life;

namespace {

constexpr char UniverseSettingsFileName[] = "jorlife.conf";

// Builds a path in the folder that holds the given Life.Ini path. Loading passes
// StoredSettingsFilePath and saving passes SettingsFilePath, so each side uses the same folder as
// its Life.Ini.
QString UniverseSettingsPath(const QString &lifeIni)
{
    return QFileInfo(lifeIni).dir().filePath(QString::fromLatin1(UniverseSettingsFileName));
}

// The window's field in cells at the cell size: the smallest universe.
QSize WindowField()
{
    // The client area minus the button strip's width and the status bar's height, counted in whole
    // cells by CellsFitting. This is the size the classic field takes, and the least size the
    // universe dialog offers.
    return QSize(CellsFitting(MainForm->ClientWidth() - Drawing.PanelWidth, Drawing.CellSize),
                 CellsFitting(MainForm->ClientHeight() - Drawing.StatusBarSpace, Drawing.CellSize));
}

// Rounds up to whole megabytes: 1 byte gives 1, 1048576 gives 1, 1048577 gives 2.
QString MegaBytes(std::uint64_t bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }

} // namespace

// ---------------------------------------------------------------- the setting

namespace {

FieldEdges EdgesOf(const TUniverseSetting &s)
{
    // A disabled universe always has a margin. Wrap wins over DeadBeyondEdge, and with neither
    // flag set the edges are a margin again.
    return !s.Enabled          ? FieldEdges::Margin
           : s.Wrap            ? FieldEdges::Torus
           : s.DeadBeyondEdge  ? FieldEdges::Plane
                               : FieldEdges::Margin;
}

// A change that drops live cells, said before it is made: how many, of how
// many the field shows.
QString LosingCellsQuestion(std::int64_t lost, std::int64_t all, std::int64_t cols, std::int64_t rows)
{
    return MainForm->InterfaceIsEnglish()
               ? QStringLiteral("%1 of the %2 live cells do not fit in a field of %3 x %4 cells and will be "
                                "lost. Change the field all the same?")
                     .arg(lost).arg(all).arg(cols).arg(rows)
               : QString::fromUtf8("%1 из %2 живых клеток не помещаются в поле %3 x %4 клеток и будут "
                                   "потеряны. Всё равно изменить поле?")
                     .arg(lost).arg(all).arg(cols).arg(rows);
}

} // namespace

// Clamps the wanted setting, checks memory and asks before cells are lost; only then does it make
// the change. On a refusal at any of these checks it returns false with the field untouched.
bool TMainForm::ApplyUniverse(const TUniverseSetting &wanted, TUniverseCells cells)
{
    TUniverseSetting s = wanted;
    if (s.Enabled) {
        // Only an enabled setting is clamped; a disabled one keeps its sizes as given, so the
        // dialog can show them again.
        s.Cols = std::clamp<std::uint32_t>(s.Cols, 1, MaxUniverseSide);
        s.Rows = std::clamp<std::uint32_t>(s.Rows, 1, MaxUniverseSide);
    }
    // An equal setting counts as already applied only while the engine's field still has the
    // universe's size.
    if (s == Universe.Setting && (!s.Enabled || (Engine.FieldCols == s.Cols && Engine.FieldRows == s.Rows)))
        return true;
    if (!UniverseMemoryAvailable(s))
        return false;
    // The field it becomes: the universe, or the window's field.
    const QSize window = WindowField();
    const std::int64_t cols = s.Enabled ? s.Cols : window.width();
    const std::int64_t rows = s.Enabled ? s.Rows : window.height();
    // When the size stays the same, move keeps its default values and is passed on as is.
    TCentredCells move;
    if (cells == TUniverseCells::Keep && (cols != Engine.FieldCols || rows != Engine.FieldRows)) {
        move = CentreCellsIn(Engine.CurrentPlane, Engine.FieldCols, Engine.FieldRows, cols, rows);
        if (move.Lost > 0) {
            // The question gives the lost cells out of all live cells the field shows.
            const auto all = std::int64_t(VisiblePopulation(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows));
            if (!AskYesNo(LosingCellsQuestion(move.Lost, all, cols, rows)))
                return false;
        }
    }
    // The step lives until SetUniverse returns, so the new field and its size go back with one
    // Undo.
    const TUndoStep step;
    return SetUniverse(s, cells == TUniverseCells::Keep ? &move : nullptr);
}

bool TMainForm::UniverseMemoryAvailable(const TUniverseSetting &s)
{
    if (!s.Enabled)
        return true;
    // Besides the field itself: its plane once more for the undo step, and
    // the plane it leaves twice (the cells it keeps, the step's copy).
    const auto planeOf = [](std::uint64_t cols, std::uint64_t rows) { return (cols + 16) * (rows + 16) / 8 + 1; };
    const std::uint64_t need = TLifeField::MemoryNeed(s.Cols, s.Rows) + planeOf(s.Cols, s.Rows) +
                               2 * planeOf(Engine.FieldCols, Engine.FieldRows);
    const std::uint64_t available = AvailableMemory();
    if (need <= available)
        return true;
    ShowMessage(
        InterfaceIsEnglish()
            ? QStringLiteral("A universe of %1 x %2 cells needs %3 MB of memory; %4 MB are available.")
                  .arg(s.Cols).arg(s.Rows).arg(MegaBytes(need)).arg(MegaBytes(available))
            : QString::fromUtf8("Вселенной %1 x %2 клеток нужно %3 МБ памяти; доступно %4 МБ.")
                  .arg(s.Cols).arg(s.Rows).arg(MegaBytes(need)).arg(MegaBytes(available)));
    return false;
}

// Stops the timer and ends any undo stroke before rebuilding. It keeps the old setting, plane and
// size so that a failed SetUpField can put the field back.
bool TMainForm::SetUniverse(const TUniverseSetting &s, const TCentredCells *keep)
{
    Timer1->SetEnabled(false);
    EndUndoStroke();
    markShown = markDragging = false;
    // Entering from the classic field, the picture keeps its pitch.
    if (s.Enabled && !Universe.Shown())
        Universe.View = TUniverseView{ValidViewScale(Drawing.CellSize), 0, 0, 0, 0};
    const TUniverseSetting before = Universe.Setting;
    const Matr plane = Engine.CurrentPlane;
    const std::int32_t cols = Engine.FieldCols, rows = Engine.FieldRows;
    Universe.Setting = s;
    Engine.SetEdges(EdgesOf(s));
    try {
        SetUpField();
    } catch (const std::bad_alloc &) {
        // Whatever the check foresaw, the memory was not there: the field
        // goes back as it was.
        Universe.Setting = before;
        Engine.SetEdges(EdgesOf(before));
        SetUpField();
        // Only as many elements as both planes hold are copied back, since the rebuilt plane may
        // differ in size from the one kept.
        std::copy_n(plane.begin(), std::min(plane.size(), Engine.CurrentPlane.size()), Engine.CurrentPlane.begin());
        RedrawField();
        ShowOutOfMemory();
        return false;
    }
    // The old cells are copied in, moved by the offsets that CentreCellsIn worked out in
    // ApplyUniverse.
    if (keep)
        KeepCellsFrom(Engine, plane, cols, rows, keep->DRow, keep->DCol);
    if (Universe.Shown())
        ViewOnCells();
    else
        PaintLiveCellsOf(Engine.CurrentPlane.data(), true);
    // The commands are enabled as after a Clear when no cell is alive, otherwise as after a load.
    UpdateCommands(Engine.PlaneEmpty() ? TCommandEvent::Cleared : TCommandEvent::FieldLoaded);
    FieldChanged();
    return true;
}

// Only the size and Enabled change; the current Wrap and DeadBeyondEdge flags are carried over.
bool TMainForm::SwitchToUniverse(std::uint32_t cols, std::uint32_t rows, TUniverseCells cells)
{
    TUniverseSetting s = Universe.Setting;
    s.Enabled = true;
    s.Cols = cols;
    s.Rows = rows;
    return ApplyUniverse(s, cells);
}

void TMainForm::PlaceOpenedPatternInUniverse(const TextPattern &pattern, const HenselRule &)
{
    // Centres the pattern in the field: a field of 100 rows and a pattern 10 high gives the top
    // row 45.
    PlacePattern(Engine, pattern, std::int32_t((Engine.FieldRows - pattern.Height) / 2),
                 std::int32_t((Engine.FieldCols - pattern.Width) / 2));
    ViewOnCells();
    RedrawField();
}

void TMainForm::ShowOutOfMemory()
{
    ShowMessage(InterfaceIsEnglish()
                           ? QStringLiteral("There is not enough memory for this step; the field stays as it was.")
                           : QString::fromUtf8("Для этого шага не хватает памяти; поле осталось как было."));
}

// Does nothing on the classic field. An empty field is centred in the middle. A pattern that fits
// at the present scale is centred without zooming; a larger one is zoomed out until it fits.
void TMainForm::ViewOnCells()
{
    if (!Universe.Shown())
        return;
    FitUniverseViewToClient();
    const TPatternBox box = VisibleBoundingBox(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows);
    if (box.Empty)
        CentreOn(Universe.View, Engine.FieldCols / 2, Engine.FieldRows / 2);
    else if (BoxFits(Universe.View, box.Width, box.Height))
        CentreOn(Universe.View, box.Left + box.Width / 2, box.Top + box.Height / 2);
    else
        FitBox(Universe.View, box.Left, box.Top, box.Width, box.Height);
    ViewMoved();
}

void TMainForm::Universe1Click()
{
    Timer1->OutsideTimerEvent([this] {
        // The dialog and its connection are made once and kept, so each choice reaches exactly one
        // handler.
        if (!universeForm) {
            universeForm = new TUniverseForm(this);
            connect(universeForm, &TUniverseForm::UniverseChosen, this, [this](const TUniverseSetting &s) {
                // Refused, the values typed stay for the dialog to show again.
                if (ApplyUniverse(s))
                    refusedUniverse.reset();
                else
                    refusedUniverse = s;
            });
        }
        universeForm->SetLanguage(InterfaceIsEnglish());
        const QSize least = WindowField();
        // A refused setting is offered on this showing only, then forgotten.
        universeForm->ShowSetting(refusedUniverse.value_or(Universe.Setting), least.width(), least.height());
        refusedUniverse.reset();
        universeForm->exec();
    });
}

// Missing keys read as zero or false. Sizes are cut to MaxUniverseSide, DeadBeyondEdge counts only
// without Wrap, and a zero side leaves the field classic.
void TMainForm::LoadUniverseSettings()
{
    QSettings file(UniverseSettingsPath(StoredSettingsFilePath()), QSettings::IniFormat);
    TUniverseSetting s;
    s.Enabled = file.value(QStringLiteral("Universe/Enabled"), false).toBool();
    s.Cols = std::min<std::uint32_t>(file.value(QStringLiteral("Universe/Width"), 0).toUInt(), MaxUniverseSide);
    s.Rows = std::min<std::uint32_t>(file.value(QStringLiteral("Universe/Height"), 0).toUInt(), MaxUniverseSide);
    s.Wrap = file.value(QStringLiteral("Universe/Wrap"), false).toBool();
    s.DeadBeyondEdge = !s.Wrap && file.value(QStringLiteral("Universe/DeadBeyondEdge"), false).toBool();
    if (s.Cols == 0 || s.Rows == 0)
        s.Enabled = false;
    if (!s.Enabled) {
        // Remembered for the dialog's next showing, the field stays classic.
        Universe.Setting = s;
        return;
    }
    // When no scale is stored, the cell size is used, so the picture keeps its pitch.
    const int scale = file.value(QStringLiteral("View/Scale"), Drawing.CellSize).toInt();
    // The field is empty at the start: nothing to keep, no step to undo.
    if (UniverseMemoryAvailable(s) && SetUniverse(s, nullptr)) {
        // Set after SetUniverse, which otherwise sets the scale from the cell size when entering
        // the universe. The stored value is clamped to the allowed range, then made valid, and the
        // view is centred on the field.
        Universe.View.Scale = ValidViewScale(std::clamp(scale, -MaxCellsAPixel, LargestViewScale));
        Middle1Click();
    }
}

void TMainForm::SaveUniverseSettings() const
{
    QSettings file(UniverseSettingsPath(SettingsFilePath()), QSettings::IniFormat);
    const TUniverseSetting &s = Universe.Setting;
    file.setValue(QStringLiteral("Universe/Enabled"), s.Enabled);
    file.setValue(QStringLiteral("Universe/Width"), s.Cols);
    file.setValue(QStringLiteral("Universe/Height"), s.Rows);
    file.setValue(QStringLiteral("Universe/Wrap"), s.Wrap);
    file.setValue(QStringLiteral("Universe/DeadBeyondEdge"), s.DeadBeyondEdge);
    file.setValue(QStringLiteral("View/Scale"), Universe.View.Scale);
}

// ---------------------------------------------------------------- the picture

void TMainForm::UniverseChanged()
{
    // Calls made before the event loop runs again share one render. The queued call renders only
    // if no RenderUniverseNow has cleared the flag in the meantime.
    if (universeRenderPending)
        return;
    universeRenderPending = true;
    QTimer::singleShot(0, this, [this] {
        if (universeRenderPending)
            RenderUniverseNow();
    });
}

void TMainForm::RenderUniverseNow()
{
    universeRenderPending = false;
    if (!Universe.Shown())
        return;
    RenderUniverse();
    // The picture is new: a rectangle still marked goes over it again.
    if (markShown)
        DrawMarkRect();
}

// Keeps the view over the field and redraws at once. It refreshes the scale shown and, if the
// pointer is over the client, the coordinate under it.
void TMainForm::ViewMoved()
{
    // The marking rectangle is drawn in the old view's pixels.
    markShown = markDragging = false;
    KeepInSight(Universe.View, Engine.FieldCols, Engine.FieldRows);
    RenderUniverseNow();
    ScheduleInfoRefresh();   // the scale shown
    const QPoint at = Client->mapFromGlobal(QCursor::pos());
    if (Client->rect().contains(at))
        ShowPointerCoord(at.x(), at.y());
}

// Returns false outside the view or on the classic field, and col and row are then left as they
// were.
bool TMainForm::CellAtPixel(int X, int Y, std::int64_t &col, std::int64_t &row) const
{
    if (!Universe.Shown())
        return false;
    const TUniverseView &v = Universe.View;
    if (X < 0 || Y < 0 || X >= v.Width || Y >= v.Height)
        return false;
    col = PixelToCell(v, v.OriginCol, X);
    row = PixelToCell(v, v.OriginRow, Y);
    return true;
}

bool TMainForm::ViewMiddleCell(std::int64_t &col, std::int64_t &row) const
{
    if (!Universe.Shown())
        return false;
    const TUniverseView &v = Universe.View;
    // Clamped into the field; the std::max keeps the upper bound at 0 when the field has no
    // columns or rows.
    col = std::clamp<std::int64_t>(PixelToCell(v, v.OriginCol, v.Width / 2), 0, std::max(0, Engine.FieldCols - 1));
    row = std::clamp<std::int64_t>(PixelToCell(v, v.OriginRow, v.Height / 2), 0, std::max(0, Engine.FieldRows - 1));
    return true;
}

// ---------------------------------------------------------------- zoom and pan

void TMainForm::ZoomViewAt(int scale, int x, int y)
{
    // A zoom that gives the present scale does nothing, so there is no redraw at a scale limit.
    if (!Universe.Shown() || scale == Universe.View.Scale)
        return;
    ZoomAround(Universe.View, scale, x, y);
    ViewMoved();
}

namespace {

// The pointer when it is over the view, else the view's middle.
QPoint ZoomPoint()
{
    // Zoom commands from the menu or keys center on the pointer only when it is inside the view,
    // otherwise on its middle.
    const QPoint at = MainForm->Client->mapFromGlobal(QCursor::pos());
    const TUniverseView &v = Universe.View;
    if (at.x() >= 0 && at.y() >= 0 && at.x() < v.Width && at.y() < v.Height)
        return at;
    return QPoint(v.Width / 2, v.Height / 2);
}

} // namespace

void TMainForm::Zoomin1Click()
{
    const QPoint at = ZoomPoint();
    ZoomViewAt(ZoomedInScale(Universe.View.Scale), at.x(), at.y());
}

namespace {

// One scale out, as far as shows the universe whole.
int ScaleOut()
{
    // The smallest scale is the one that shows the whole universe, so zooming out stops there.
    return ZoomedOutScale(Universe.View.Scale, LeastScaleFor(Universe.View, Engine.FieldCols, Engine.FieldRows));
}

} // namespace

void TMainForm::Zoomout1Click()
{
    const QPoint at = ZoomPoint();
    ZoomViewAt(ScaleOut(), at.x(), at.y());
}

void TMainForm::FormMouseWheel(int delta, int X, int Y)
{
    if (!Universe.Shown())
        return;
    // One scale a notch of 120; a touchpad's small steps add up to one.
    wheelRest += delta;
    // wheelRest carries the remainder between events. A delta of 360 zooms in three times; three
    // touchpad deltas of 40 zoom once; a delta of 150 zooms once and keeps 30.
    while (wheelRest >= 120) {
        wheelRest -= 120;
        ZoomViewAt(ZoomedInScale(Universe.View.Scale), X, Y);
    }
    while (wheelRest <= -120) {
        wheelRest += 120;
        ZoomViewAt(ScaleOut(), X, Y);
    }
}

void TMainForm::Fitpattern1Click()
{
    if (!Universe.Shown())
        return;
    const TPatternBox box = VisibleBoundingBox(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows);
    // An empty field leaves the view where it is.
    if (box.Empty)
        return;
    FitBox(Universe.View, box.Left, box.Top, box.Width, box.Height);
    ViewMoved();
}

void TMainForm::Middle1Click()
{
    if (!Universe.Shown())
        return;
    // Centres on the field's middle cell at the present scale.
    CentreOn(Universe.View, Engine.FieldCols / 2, Engine.FieldRows / 2);
    ViewMoved();
}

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

using namespace Life;

namespace {

constexpr char UniverseSettingsFileName[] = "jorlife.conf";

QString UniverseSettingsPath(const QString &lifeIni)
{
    return QFileInfo(lifeIni).dir().filePath(QString::fromLatin1(UniverseSettingsFileName));
}

// The window's field in cells at the cell size: the smallest universe.
QSize WindowField()
{
    return QSize(CellsFitting(MainForm->ClientWidth() - Drawing.PanelWidth, Drawing.CellSize),
                 CellsFitting(MainForm->ClientHeight() - Drawing.StatusBarSpace, Drawing.CellSize));
}

QString MegaBytes(std::uint64_t bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }

} // namespace

// ---------------------------------------------------------------- the setting

bool TMainForm::ApplyUniverse(const TUniverseSetting &wanted)
{
    TUniverseSetting s = wanted;
    if (s.Enabled) {
        // The dialog asks for at least the window's field; a file may name
        // a smaller grid (a small torus), which is kept as it is.
        s.Cols = std::clamp<std::uint32_t>(s.Cols, 1, MaxUniverseSide);
        s.Rows = std::clamp<std::uint32_t>(s.Rows, 1, MaxUniverseSide);
        const std::uint64_t need = TLifeField::MemoryNeed(s.Cols, s.Rows);
        const std::uint64_t available = AvailableMemory();
        if (need > available) {
            ShowConfirmMessage(
                InterfaceIsEnglish()
                    ? QStringLiteral("A universe of %1 x %2 cells needs %3 MB of memory; %4 MB are available.")
                          .arg(s.Cols).arg(s.Rows).arg(MegaBytes(need)).arg(MegaBytes(available))
                    : QString::fromUtf8("Вселенной %1 x %2 клеток нужно %3 МБ памяти; доступно %4 МБ.")
                          .arg(s.Cols).arg(s.Rows).arg(MegaBytes(need)).arg(MegaBytes(available)));
            return false;
        }
    }
    if (s == Universe.Setting && (!s.Enabled || (Engine.FieldCols == s.Cols && Engine.FieldRows == s.Rows)))
        return true;

    Timer1->SetEnabled(false);
    EndUndoStroke();
    markShown = markDragging = false;
    // Entering from the classic field, the picture stays as it was: the
    // same cells at the same pitch.
    if (s.Enabled && !Universe.Shown())
        Universe.View = TUniverseView{ValidViewScale(Drawing.CellSize), 0, 0, 0, 0};
    Universe.Setting = s;
    Engine.SetEdges(!s.Enabled ? FieldEdges::Margin
                    : s.Wrap   ? FieldEdges::Torus
                    : s.DeadBeyondEdge ? FieldEdges::Plane
                                       : FieldEdges::Margin);
    // The universe's size or the window's field, with the cells that fit.
    SetUpFieldKeepingCells();
    // Steps and kept generations of a field of another size cannot come back.
    ClearEditHistory();
    UpdateCommands(Engine.PlaneEmpty() ? TCommandEvent::Cleared : TCommandEvent::FieldLoaded);
    UpdateCommands(TCommandEvent::UniverseChosen);
    return true;
}

bool TMainForm::SwitchToUniverse(std::uint32_t cols, std::uint32_t rows)
{
    TUniverseSetting s = Universe.Setting;
    s.Enabled = true;
    s.Cols = cols;
    s.Rows = rows;
    return ApplyUniverse(s);
}

void TMainForm::PlaceOpenedPatternInUniverse(const TextPattern &pattern, const HenselRule &)
{
    PlacePattern(Engine, pattern, std::int32_t((Engine.FieldRows - pattern.Height) / 2),
                 std::int32_t((Engine.FieldCols - pattern.Width) / 2));
    Fitpattern1Click();
    RedrawField();
}

void TMainForm::Universe1Click()
{
    Timer1->OutsideTimerEvent([this] {
        if (!universeForm) {
            universeForm = new TUniverseForm(this);
            connect(universeForm, &TUniverseForm::UniverseChosen, this,
                    [this](const TUniverseSetting &s) { ApplyUniverse(s); });
        }
        universeForm->SetLanguage(InterfaceIsEnglish());
        const QSize least = WindowField();
        universeForm->ShowSetting(Universe.Setting, least.width(), least.height());
        universeForm->exec();
    });
}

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
    const int scale = file.value(QStringLiteral("View/Scale"), Drawing.CellSize).toInt();
    if (ApplyUniverse(s)) {
        Universe.View.Scale = ValidViewScale(std::clamp(scale, SmallestViewScale, LargestViewScale));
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

void TMainForm::ViewMoved()
{
    // The marking rectangle is drawn in the old view's pixels.
    markShown = markDragging = false;
    RenderUniverseNow();
    const QPoint at = Client->mapFromGlobal(QCursor::pos());
    if (Client->rect().contains(at))
        ShowPointerCoord(at.x(), at.y());
}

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
    col = std::clamp<std::int64_t>(PixelToCell(v, v.OriginCol, v.Width / 2), 0, std::max(0, Engine.FieldCols - 1));
    row = std::clamp<std::int64_t>(PixelToCell(v, v.OriginRow, v.Height / 2), 0, std::max(0, Engine.FieldRows - 1));
    return true;
}

// ---------------------------------------------------------------- zoom and pan

void TMainForm::ZoomViewAt(int scale, int x, int y)
{
    if (!Universe.Shown() || scale == Universe.View.Scale)
        return;
    ZoomAround(Universe.View, scale, x, y);
    ViewMoved();
}

namespace {

// The pointer when it is over the view, else the view's middle.
QPoint ZoomPoint()
{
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

void TMainForm::Zoomout1Click()
{
    const QPoint at = ZoomPoint();
    ZoomViewAt(ZoomedOutScale(Universe.View.Scale), at.x(), at.y());
}

void TMainForm::FormMouseWheel(int delta, int X, int Y)
{
    if (!Universe.Shown())
        return;
    // One scale a notch of 120; a touchpad's small steps add up to one.
    wheelRest += delta;
    while (wheelRest >= 120) {
        wheelRest -= 120;
        ZoomViewAt(ZoomedInScale(Universe.View.Scale), X, Y);
    }
    while (wheelRest <= -120) {
        wheelRest += 120;
        ZoomViewAt(ZoomedOutScale(Universe.View.Scale), X, Y);
    }
}

void TMainForm::Fitpattern1Click()
{
    if (!Universe.Shown())
        return;
    const TPatternBox box = PlaneBoundingBox(Engine.CurrentPlane.data(), Engine.FieldCols, Engine.FieldRows);
    if (box.Empty)
        return;
    FitBox(Universe.View, box.Left, box.Top, box.Width, box.Height);
    ViewMoved();
}

void TMainForm::Middle1Click()
{
    if (!Universe.Shown())
        return;
    CentreOn(Universe.View, Engine.FieldCols / 2, Engine.FieldRows / 2);
    ViewMoved();
}

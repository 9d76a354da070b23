// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/Life.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/FieldArea.h"
#include "ui/widgets/FieldCanvas.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/widgets/IdleTimer.h"
#include "core/editing/EditState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/MainFormPictures.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"
#include "core/display/DisplayState.h"
#include "ui/widgets/DialogFrame.h"
#include "core/engine/FieldUniverse.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
// The size the window is designed at, before FormCreate gives it the
// screen's size.
constexpr int DesignClientWidth = 534;
constexpr int DesignClientHeight = 374;

// The one local file a drag brings; a drop opens a single file, as Open does.
QString DraggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    return data->urls().constFirst().toLocalFile();
}
} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    Life::MainForm = this;
    shownUniverse = std::make_unique<Life::TFieldUniverse>(Life::Engine);
    setWindowTitle(QStringLiteral("JOR Life 3.6"));
    Life::LoadResources();
    setWindowIcon(QIcon(QStringLiteral(":/jorlife/jorlife.png")));

    Client = new TClientArea(this);
    setCentralWidget(Client);
    Canvas = new TFieldCanvas(FieldImage, Client);

    CreateMenus();
    CreateControlStrip();
    ConnectHandlers();
    ShowViewState();
    PopupMenu = PopupMenu1;

    Timer1 = new TIdleTimer(this);
    Timer1->SetActiveOnly(false);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);
    Timer1->OnTimer = [this](QObject *sender, int lagCount) { Timer1Timer(sender, lagCount); };
    Timer1->OnDisabled = [this] { ShowPendingGeneration(); };
    Timer1->OnEnabledChanged = [this](bool running) {
        Life::UndoRunChanged(running);
        RunChanged(running);
    };

    Life::Drawing.PanelWidth = 100;
    Life::Drawing.StatusBarSpace = 15;

    // The design size, made under the guard like every size change of ours.
    const bool guard = Life::Shell.ResizeGuard;
    Life::Shell.ResizeGuard = true;
    SetClientSize(DesignClientWidth, DesignClientHeight);
    Life::Shell.ResizeGuard = guard;
    Life::PlaceControlsAtCreation();
    setAcceptDrops(true);
    Life::KeepKeyboardWith(this);

    FormCreate();
}

TMainForm::~TMainForm()
{
    EndIdentifyNow();
    delete Canvas;
    if (Life::MainForm == this)
        Life::MainForm = nullptr;
}

void TMainForm::FormCreate()
{
    Life::Editing.EditMode = 1;  // drawing
    Life::UpdateCommands(Life::TCommandEvent::Created);
    Life::StartupWait();
    Life::ProgramFiles.ExeDir = Life::ProgramFiles.ExeDirOverride.isEmpty()
                       ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                       : Life::ProgramFiles.ExeDirOverride;

    const QSize screen = Life::ScreenSize();
    Life::Shell.ResizeGuard = true;
    SetOuterSize(screen.width(), screen.height() - Life::TaskbarAllowance);
    Life::Shell.ResizeGuard = false;
    Life::PlaceControlsAtCreation();

    LoadSettings();
    ChooseHelpFile();
    Life::SetStatusPanelWidths();
    Life::SetUpField();
    LoadUniverseSettings();
}

void TMainForm::FormClose()
{
    // A close can arrive while the step lets messages through: the step
    // must not go on to an end of the run, and its message box, once the
    // window has gone.
    Timer1->SetEnabled(false);
    SaveSettings();
    SaveUniverseSettings();
}

void TMainForm::MainButton6Click() { close(); }
void TMainForm::Exit2Click() { close(); }
void TMainForm::N70Click() { close(); }

bool TMainForm::InterfaceIsEnglish() const { return view.English; }

// ---- Size

int TMainForm::ClientWidth() const { return FieldImage.width(); }
int TMainForm::ClientHeight() const { return FieldImage.height(); }

int TMainForm::OuterWidth() const
{
    const QMargins m = Life::FrameMarginsOf(this);
    return acceptedSize.width() + m.left() + m.right();
}

int TMainForm::OuterHeight() const
{
    const QMargins m = Life::FrameMarginsOf(this);
    return acceptedSize.height() + m.top() + m.bottom();
}

int TMainForm::MenuBarHeight(int windowWidth) const
{
    // A narrow bar wraps its entries onto more rows.
    const QMenuBar *bar = menuBar();
    const int h = bar->heightForWidth(windowWidth);
    return h > 0 ? h : bar->sizeHint().height();
}

void TMainForm::SetOuterSize(int width, int height)
{
    bool resize = true;
    FormCanResize(width, height, resize);
    if (!resize)
        return;
    const QMargins m = Life::FrameMarginsOf(this);
    wantedOuter = QSize(width, height);
    marginsUsed = m;
    ApplyAcceptedSize(QSize(width - m.left() - m.right(), height - m.top() - m.bottom()));
}

void TMainForm::SetClientSize(int width, int height)
{
    const QMargins m = Life::FrameMarginsOf(this);
    const int bar = MenuBarHeight(width);
    bool resize = true;
    FormCanResize(width + m.left() + m.right(), height + bar + m.top() + m.bottom(), resize);
    if (!resize)
        return;
    wantedOuter = QSize();
    ApplyAcceptedSize(QSize(width, height + bar));
}

QSize TMainForm::ClientSizeFor(QSize outer) const
{
    const QMargins m = Life::FrameMarginsOf(this);
    const int width = outer.width() - m.left() - m.right();
    return {width, outer.height() - m.top() - m.bottom() - MenuBarHeight(width)};
}

QSize TMainForm::OuterSizeFor(QSize client) const
{
    const QMargins m = Life::FrameMarginsOf(this);
    return {client.width() + m.left() + m.right(),
            client.height() + MenuBarHeight(client.width()) + m.top() + m.bottom()};
}

void TMainForm::FormCanResize(int, int, bool &Resize)
{
    if (!Life::Shell.ResizeGuard)
        Resize = false;
}

void TMainForm::ApplyAcceptedSize(QSize size)
{
    acceptedSize = size;
    setFixedSize(size);
    const QSize client(size.width(), size.height() - MenuBarHeight(size.width()));
    if (FieldImage.size() != client) {
        FieldImage = QImage(client.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        FieldImage.fill(Life::ButtonFaceColor());
        WindowNeedsPaint();
    }
    FormResize();
}

void TMainForm::FormResize() { Life::LayoutControlPanel(); }

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (size() == acceptedSize)
        return;
    bool resize = true;
    FormCanResize(size().width(), size().height(), resize);
    if (resize)
        ApplyAcceptedSize(size());
    else
        UndoForeignResize();
}

void TMainForm::UndoForeignResize()
{
    // Qt offers no veto before a resize: put the size back from the event
    // loop. The field keeps the accepted size meanwhile.
    if (undoPending)
        return;
    undoPending = true;
    QTimer::singleShot(0, this, [this] {
        undoPending = false;
        if (size() != acceptedSize)
            resize(acceptedSize);
    });
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    FollowFrameMargins();
}

void TMainForm::FollowFrameMargins()
{
    if (!isVisible())
        return;
    AdoptFrameMargins();
    // Centred again with the frame known, until the frame stands centred,
    // unless the user has moved the window meanwhile.
    if (centred && !centred->Reached(this)) {
        if (centred->Untouched(this) && centringTries < 4) {
            ++centringTries;
            PlaceInScreenCentre();
        } else {
            centred.reset();
        }
    }
}

void TMainForm::AdoptFrameMargins()
{
    const QMargins m = Life::FrameMarginsOf(this);
    if (m != marginsUsed) {
        marginsUsed = m;
        // Never at the cost of cells: a field with cells keeps its size.
        if (wantedOuter.isValid() && Life::Engine.PlaneEmpty()) {
            const bool guard = Life::Shell.ResizeGuard;
            Life::Shell.ResizeGuard = true;
            SetOuterSize(wantedOuter.width(), wantedOuter.height());
            Life::Shell.ResizeGuard = guard;
            Life::SetUpField();
        }
        // The bevel's height and the status panels' widths follow the outer
        // size, which has changed with the frame.
        FormResize();
        Life::SetStatusPanelWidths();
    }
}

void TMainForm::PlaceInScreenCentre()
{
    const QSize screen = Life::ScreenSize();
    const int w = OuterWidth(), h = OuterHeight();
    // Shown again after a rebuild (field options), the window is centred as
    // the rebuild centres it; only a frame, once it has come, makes
    // LayoutControlPanel put a window within 40 pixels of the screen's size
    // at the edge, and the window is then placed there.
    const int edge = showingAfterRebuild && Life::FrameMarginsOf(this).isNull() ? 0 : 40;
    const QPoint at(screen.width() - w < edge ? 0 : std::max(0, (screen.width() - w) / 2),
                    screen.height() - h < edge ? 0 : std::max(0, (screen.height() - h) / 2));
    centred = Life::TPlacement{at, Life::FrameMarginsOf(this)};
    Life::MoveFrameTo(this, at);
}

// ---- Painting

void TMainForm::FormPaint()
{
    if (!Life::Shell.SkipNextPaint)
        Life::RedrawField();
    Life::Shell.SkipNextPaint = false;
}

void TMainForm::PaintClient(const QRegion &region)
{
    // The paint events of the program's own showing and resizing run
    // FormPaint first. Every other repaint only copies the picture: those of
    // the program's own changes, those a control of the strip needs beneath
    // it, and those the window system asks for (uncovered, a menu or message
    // box closed, restored), which so keep a marking rectangle on the screen.
    if (windowPaintPending) {
        windowPaintPending = false;
        Canvas->SetPainting(true);
        FormPaint();
        Canvas->SetPainting(false);
    }
    QPainter p(Client);
    for (const QRect &rect : region)
        p.drawImage(rect, FieldImage, rect);
}

void TMainForm::WindowNeedsPaint()
{
    windowPaintPending = true;
    Client->update();
}

void TMainForm::Refresh1Click() { Life::RedrawField(); }

// ---- Events: only forwarded

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Centred at each showing of the program's own, the first and those after
    // a rebuild that hid the window (field options), with the frame the
    // window manager gives it a little after mapping: it may have dropped
    // the frame while the window was hidden, so a position worked out then
    // could put the title bar off the screen.
    if (!event->spontaneous()) {
        centringTries = 0;
        showingAfterRebuild = shownBefore;
        shownBefore = true;
        // Before mapping: the frame the window manager is going to draw, so
        // that the size and the centre come out right from the first showing.
        Life::LearnFrameMargins(this);
        AdoptFrameMargins();
        PlaceInScreenCentre();
        // Only the frame is looked at: an exposure paints nothing but the
        // picture (PaintClient).
        Life::FollowFrameArrival(this, [this] { FollowFrameMargins(); });
        RaisePatternInfo();
    }
    // A spontaneous show is the window system's (the window restored).
    if (!event->spontaneous())
        WindowNeedsPaint();
}


void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that a message box about the file
    // does not hold the program the file came from.
    QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event->key(), event->modifiers());
}

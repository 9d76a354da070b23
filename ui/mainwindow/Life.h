// SPDX-License-Identifier: GPL-3.0-or-later
// The main window. Its components keep their design names and are public, as
// every part of the program reaches into them (the language switch, the
// dialogs, the tests). The menus, the popups and their connections are built
// from the command table (ui/mainwindow/Commands.h). The handler bodies live
// with their subsystem, one file per concern; see the comment above each group.
#pragma once

#include "core/analysis/PopulationSeries.h"
#include "core/display/UniverseView.h"
#include "core/engine/RunGeneration.h"
#include "core/program/CommandStates.h"
#include "ui/mainwindow/EditSteps.h"
#include "ui/mainwindow/ViewState.h"
#include "ui/widgets/DialogFrame.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRegion;
class QTimer;
class TClientArea;
class TFieldCanvas;
class TIdleTimer;
class TStatusBar;
class TPatternInfoForm;
class TUniverseForm;
class QThread;
class QProgressBar;
namespace Life {
struct TIdentifyResult;
struct TCentredCells;
// What a change of universe does with the cells: keeps them, centred, or
// leaves the field empty for what replaces them (a file opened).
enum class TUniverseCells { Keep, Replaced };
struct TCellRange;
struct TextPattern;
class HenselRule;
class HelpViewer;
enum class HelpCommand;
}

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // Sets Life::MainForm to the new window before anything else, so that the
    // drawing routines work during FormCreate.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- English main menu (MainMenu1), top-level entries and their submenus,
    // made from the command table. A submenu's entry is the QAction named as
    // the item; its QMenu carries the same name with "Menu" appended.
    QAction *File1, *New1, *Open1, *Save2, *N63, *Exit2;
    QAction *Edit1, *Drawingmode1, *Dotmode1, *Erasemode1, *Markingmode1, *N3, *Delete1;
    QAction *Life1, *Go1, *Stop1, *Next1, *Custom1, *N1, *Clear1, *Copyfield1, *PasteField1,
        *N64, *Putstandartconfig1;
    QAction *Options1, *Speed1, *Fastest1, *Fast1, *Medium1, *Slow1, *Slowest1;
    QAction *ColorofCells1, *ColorofCells3, *ColorofField1, *ColorofLines1, *N54, *Pallete1,
        *Ocean1, *Classic1, *Pelio1, *Sky1, *Blood1;
    QAction *View1, *StatusBar2, *ControlButtons1;
    QAction *Language1, *Russian1, *English1;
    QAction *SetRules1, *Field2, *N5, *DefaultConfig1;
    QAction *Help1, *Helpcontents1, *N2, *About1;
    QAction *StopProcess1;
    // Added after the design's items, each group behind its separator:
    // Edit's history and pattern commands, Options' rule as text.
    QAction *N76, *Undo1, *Redo1, *N77, *CopyasRLE1, *Pastepattern1, *Randomfill1;
    QAction *N95, *Back1, *N97, *Rotateclockwise1, *Rotateanticlockwise1, *Flipleftright1, *Flipupdown1;
    QAction *N85, *Ruleastext1;
    QAction *PatternInfoSep1, *Patterninfo1;
    QAction *UniverseSep1, *Universe1, *Zoomin1, *Zoomout1, *Fitpattern1, *Middle1;
    QMenu *File1Menu, *Edit1Menu, *Life1Menu, *Options1Menu, *Speed1Menu, *ColorofCells1Menu,
        *Pallete1Menu, *View1Menu, *Language1Menu, *Help1Menu;

    // ---- Russian main menu (MainMenu2), same structure.
    QAction *N65, *N66, *N67, *N68, *N69, *N70;
    QAction *N4, *N20, *N21, *N24, *N22, *N23, *N25;
    QAction *N6, *N7, *N8, *N9, *N10, *N11, *N12, *N71, *N72, *N73, *N74;
    QAction *N13, *N14, *N34, *N35, *N36, *N37, *N38;
    QAction *N15, *N39, *N40, *N41, *N55, *N56, *N57, *N58, *Pelio2, *N59, *N60;
    QAction *N16, *N42, *N43;
    QAction *N51, *N52, *N53;
    QAction *N17, *N75, *N18, *N19;
    QAction *N30, *N33, *N32, *N31;
    QAction *N61;
    QAction *N78, *N79, *N80, *N81, *N82, *N83, *N84;
    QAction *N96, *N98, *N99, *N100, *N101, *N102, *N103;
    QAction *N86, *N87;
    QAction *PatternInfoSep2, *Patterninfo2;
    QAction *UniverseSep2, *Universe2, *Zoomin2, *Zoomout2, *Fitpattern2, *Middle2;
    QMenu *N65Menu, *N4Menu, *N6Menu, *N13Menu, *N14Menu, *N15Menu, *N56Menu, *N16Menu, *N51Menu,
        *N30Menu;

    // ---- The two main menus as the lists of their menu-bar entries. Both
    // stay alive for the whole run; ShowViewState puts the one of the
    // interface language on the menu bar.
    QList<QAction *> MainMenu1, MainMenu2;
    // The interface language (View.English).
    bool InterfaceIsEnglish() const;

    // ---- What the window shows of its own choosing: speed, language, view
    // toggles, the size choice and the rules dialog's rows. Handlers change
    // it and call ShowViewState, which puts it on the check marks of both
    // menu sets, the installed menu set, the speed buttons and the dialogs.
    const Life::TViewState &View() const { return view; }
    void ShowViewState();
    // Field options' size choice 1 .. 4 (a field file's); any other number
    // leaves the choice as it is.
    void SetSizeChoice(int choice);

    // ---- The pointer over the field. The coordinate panel notes each client
    // position it shows (none once the pointer has left the field), and
    // PointerCell names the plane cell (row, col) under the last one: false
    // when there is none or it is not over the field. Whatever asks for the
    // cell under the pointer (the panel, Zoom) asks PointerCell.
    void NotePointer(std::optional<QPoint> at);
    bool PointerCell(int &row, int &col) const;
    // The enabled state of every command group that has a value, on the
    // buttons and the items of both languages (see UpdateCommands).
    void ShowCommandStates(const Life::TCommandStates &states);

    // ---- Popup menus of the field. PopupMenu is the one a right click shows;
    // nullptr while the evolution runs.
    QMenu *PopupMenu1, *PopupMenu2;
    QMenu *PopupMenu = nullptr;
    QAction *StartProcess1, *ClearField2, *Zoom1, *Refresh1, *Save1, *SaveConfig1, *LoadConfig1,
        *PutStandartConfiguration1;
    QAction *N44, *N45, *N62, *N46, *N47, *N48, *N49, *N50;
    QMenu *Save1Menu, *N47Menu;
    QAction *N88, *Undo2, *Redo2, *CopyasRLE2, *Pastepattern2, *Randomfill2;
    QAction *N89, *N90, *N91, *N92, *N93, *N94;
    QAction *N104, *Back2, *N105, *N106;

    // ---- Control strip at the right of the client area, and the status bar.
    QPushButton *MainButton1, *MainButton2, *MainButton3, *MainButton4, *MainButton5,
        *MainButton6;
    QLabel *Label1;
    QPushButton *BitBtn1, *BitBtn2;
    QProgressBar *ProgressBar1;
    QFrame *Bevel1;
    TStatusBar *StatusBar1;
    // The population, below the speed buttons: its caption and its number.
    QLabel *PopulationCaption, *PopulationValue;

    // ---- The client area: everything below the menu bar. The field's picture
    // is kept in FieldImage (client size, Format_RGB32) and only copied to
    // the screen when painted.
    TClientArea *Client;
    QImage FieldImage;
    TFieldCanvas *Canvas;    // pen and brush over FieldImage
    int ClientWidth() const;
    int ClientHeight() const;
    int OuterWidth() const;
    int OuterHeight() const;
    // Program-made size changes; refused unless Life::ResizeGuard is set.
    void SetOuterSize(int width, int height);
    void SetClientSize(int width, int height);
    // The client area a window of the outer size would have, and the outer
    // size a client area needs: the menu bar wraps in a narrow window.
    QSize ClientSizeFor(QSize outer) const;
    QSize OuterSizeFor(QSize client) const;

    // ---- Evolution timer, made with the window (disabled, 300 ms).
    TIdleTimer *Timer1;

    // ---- Run control (ui/mainwindow/MainFormRun.cpp).
    void MainButton1Click();
    void MainButton2Click();
    void MainButton3Click();
    void MainButton4Click();
    void MainButton5Click();
    void Go1Click();
    void N7Click();
    void StartProcess1Click();
    void N44Click();
    void Stop1Click();
    void N8Click();
    void Clear1Click();
    void N12Click();
    void ClearField2Click();
    void N45Click();
    void New1Click();
    void N66Click();
    void Custom1Click();
    void N10Click();
    void Next1Click();
    void N9Click();
    void Fastest1Click();
    void Fast1Click();
    void Medium1Click();
    void Slow1Click();
    void Slowest1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Timer1Timer(QObject *Sender, int LagCount);
    void ClearField();
    // The menu-bar stop items, shown by Start while the control strip is hidden.
    void StopProcess1Click();
    // One generation of the run or of Next in the given order. The picture
    // and the generation panel follow at once, or, when `paced`, at the next
    // display frame: a run faster than the screen computes every generation
    // but shows only those the screen can.
    Life::GenerationEnd StepOnScreen(Life::GenerationOrder order, bool paced);
    // Brings the picture and the generation panel up to the planes now, if
    // they lag behind. The run does so when it stops, ends or pauses and at
    // a change of speed; ShowGeneration and Clear do so before they write.
    void ShowPendingGeneration();
    // The whole picture is about to be drawn from the planes (RedrawField,
    // SetUpField): whatever lagged is drawn with it.
    void ForgetPendingGeneration();
    // The picture lags behind CurrentPlane, to be brought up at the next frame.
    bool PictureLags() const { return pictureLags; }
    // Paints the visible cells whose state differs between the plane shown
    // and CurrentPlane.
    void PaintChangedCells();
    // The two ends of a run or of Next; stopTimer when the timer's event ends.
    void AllDeadEnd(bool stopTimer);
    void ShowAllDeadMessage();
    void StaticEnd(bool stopTimer);
    // The popup menu of the installed language.
    void RestorePopupMenu();
    // Speed level 0 Fastest .. 4 Slowest: the view state, interval, speed panel.
    void SetSpeedLevel(int level);

    // ---- Exit (ui/mainwindow/Life.cpp): each only closes the main window.
    void MainButton6Click();
    void Exit2Click();
    void N70Click();

    // ---- Mouse editing (ui/mainwindow/MainFormMouse.cpp). Positions are client
    // pixels. The marking state is zero when the window is made.
    void Drawingmode1Click();
    void N20Click();
    void Dotmode1Click();
    void N21Click();
    void Erasemode1Click();
    void N24Click();
    void Markingmode1Click();
    void N22Click();
    void Delete1Click();
    void N25Click();
    void FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void FormMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void FormMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A marking rectangle is being dragged; one is on the picture.
    bool MarkDragging() const { return markDragging; }
    bool MarkShown() const { return markShown; }
    // A left press acting on cell (row, col) itself, where the view shows
    // no single cell for it (the zoom window's presses in a universe).
    void PressCellDirectly(int row, int col, Qt::KeyboardModifiers Shift);
    // Presses every cell on the line from strokePoint to (X, Y), then (X, Y).
    void PressAlongLine(Qt::KeyboardModifiers Shift, int X, int Y);
    void SetEditMode(int mode);
    // After an accepted press or Delete: the commands that need a live cell,
    // and the keyboard focus for the shift keys.
    void RefreshEditAvailability();
    // Inverts the outline of MarkRect(markStart, markEnd).
    void DrawMarkRect();
    // Takes a finished rectangle off the picture, also where cells painted
    // since have covered parts of its outline.
    void EraseMarkRect();
    // RedrawField and SetUpField call this once the new picture is drawn.
    void FieldRepainted();

    // The marked rectangle's cells, when a rectangle is shown and touches any.
    bool MarkedArea(Life::TCellRange &cells) const;
    // The whole field again from the planes, the finished marking rectangle
    // still shown on it.
    void RedrawKeepingMark();
    // Random fill: the marked area, or the whole visible field.
    void Randomfill1Click();
    void N84Click();
    // Rotate and flip (MainFormMouse.cpp): the marked area, or every live
    // visible cell, about its own centre; one step of the edit history.
    void Rotateclockwise1Click();
    void Rotateanticlockwise1Click();
    void Flipleftright1Click();
    void Flipupdown1Click();
    void TransformArea(int transform);  // a Life::TTransform
    // One generation back (MainFormRun.cpp).
    void Back1Click();

    // ---- Undo and Redo (ui/mainwindow/MainFormEditHistory.cpp): the history
    // of this window's field and the steps open on it.
    Life::TEditSteps &EditSteps() { return editSteps; }
    void Undo1Click();
    void N79Click();
    void Redo1Click();
    void N80Click();

    // ---- Keyboard editing (ui/mainwindow/MainFormKeys.cpp). Key is a Qt::Key.
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

    // ---- Field files and the snapshot (ui/mainwindow/MainFormFiles.cpp).
    void Open1Click();
    // Opens a field file or a pattern as Open does once its dialog has given
    // the path: for the command line and for a file dropped on the window.
    void OpenFile(const QString &path);
    void N67Click();
    void Save2Click();
    void N68Click();
    void Copyfield1Click();
    void N71Click();
    void PasteField1Click();
    void N72Click();
    void SaveConfig2Click();
    void LoadConfig2Click();
    // Patterns as text through the system clipboard.
    void CopyasRLE1Click();
    void N82Click();
    void Pastepattern1Click();
    void N83Click();

    // ---- Settings file (ui/mainwindow/MainFormSettings.cpp). LoadSettings runs in
    // FormCreate, ApplyStoredDialogSettings once all windows exist,
    // SaveSettings in FormClose.
    void DefaultConfig1Click();
    void LoadSettings();
    void ApplyStoredDialogSettings();
    void SaveSettings();

    // ---- Colours and palettes (ui/mainwindow/MainFormColors.cpp).
    void ColorofCells1Click();
    void ColorofField1Click();
    void ColorofLines1Click();
    void Ocean1Click();
    void Classic1Click();
    void Pelio1Click();
    void Sky1Click();
    void Blood1Click();

    // ---- Dialogs opened from the menus (ui/mainwindow/MainFormDialogs.cpp).
    void SetRules1Click();
    void Field2Click();
    void N75Click();
    void Putstandartconfig1Click();
    void N74Click();
    void PutStandartConfiguration1Click();
    void Ruleastext1Click();
    void N87Click();

    // ---- What the dialogs hand back, connected by ConnectDialogs once the
    // windows exist (ui/mainwindow/MainFormDialogs.cpp; the go-to computation
    // in ui/mainwindow/MainFormRun.cpp).
    void ConnectDialogs();
    // The go-to dialog's OK: computes up to the generation numbered target
    // without painting, behind the progress bar, then redraws the field once.
    void GoToGeneration(int target);
    // Field options' OK and Apply: the grid, and when rebuild, the cell size
    // and the window's outer size with the field set up anew.
    void FieldOptionsApplied(int cellSize, QSize outerSize, bool grid, bool rebuild, bool closing);
    // Standard configurations' Select: the pattern placed in the field's middle.
    void StandardPatternChosen(int index);
    // A left press in the zoom window on the plane cell (row, col): the
    // press this window's own field would get there, a stroke of its own.
    void ZoomCellPressed(int row, int col, Qt::KeyboardModifiers modifiers);

    // ---- The universe larger than the window (ui/mainwindow/MainFormUniverse.cpp).
    // Makes the field a universe of cols x rows cells, shown through the
    // view; false, with nothing changed, when it could not be made.
    bool SwitchToUniverse(std::uint32_t cols, std::uint32_t rows,
                          Life::TUniverseCells cells = Life::TUniverseCells::Keep);
    // An opened pattern that no field of the window holds, in the universe
    // just made for it: placed in its middle and the view fitted to it. The
    // pattern's rule (or Conway's for a file without one) is already in
    // force; `rule` is that rule.
    void PlaceOpenedPatternInUniverse(const Life::TextPattern &pattern, const Life::HenselRule &rule);

    // ---- Help, about, zoom and language (ui/mainwindow/MainFormHelp.cpp).
    // ChooseHelpFile runs in FormCreate after LoadSettings.
    void Helpcontents1Click();
    void Help2Click();
    void About1Click();
    void Zoom1Click();
    void Russian1Click();
    void English1Click();
    void ChooseHelpFile();
    // nullptr until help is first asked for.
    Life::HelpViewer *HelpWindow() const { return helpWindow; }

    // ---- The population and the pattern info window (ui/mainwindow/MainFormInfo.cpp).
    // Counts the live cells and shows them below the speed buttons; the plot
    // gets the generation as a point, and the info window, when shown, is
    // brought up to date at the next display frame. ShowGeneration calls it,
    // so at Fastest it runs once a frame.
    void ShowPopulation();
    // What the command states hear of, heard here too: an edit, a load or a
    // clear starts the plot anew, and Start and the ends of a run time it.
    void FieldChangedBy(Life::TCommandEvent event);
    void Patterninfo1Click();
    // Brings the info window's facts and plot up to the field now.
    void RefreshPatternInfo();
    // nullptr until Pattern info is first chosen.
    TPatternInfoForm *PatternInfoWindow() const { return patternInfo; }
    const Life::TPopulationSeries &PopulationSeries() const { return populationSeries; }
    // Identify (F6): what the pattern is, found on a copy of the field in a
    // thread of its own, the info window showing its progress and finding.
    // One at a time; Cancel or Escape in the info window ends it.
    void Identify1Click();
    void CancelIdentify();
    bool Identifying() const { return identifyThread != nullptr; }

    // ---- The universe and its view (ui/mainwindow/MainFormUniverse.cpp).
    // Options > Universe...: the universe's size and edges, or the classic
    // field; kept in the program's own settings file.
    void Universe1Click();
    // Makes the universe of the setting the field (true), or the classic
    // field when the setting is not enabled; refused with a message (false)
    // when the machine has not the memory. Kept cells are centred in the
    // new field; a change that would drop some asks first (No: false). One
    // step of the edit history.
    bool ApplyUniverse(const Life::TUniverseSetting &setting,
                       Life::TUniverseCells cells = Life::TUniverseCells::Keep);
    // The change itself, without question or step (Undo and the start use
    // it): `keep` moves the old cells, null leaves the field empty.
    bool SetUniverse(const Life::TUniverseSetting &setting, const Life::TCentredCells *keep);
    // Whether the machine has the memory for the universe; a message if not.
    bool UniverseMemoryAvailable(const Life::TUniverseSetting &setting);
    // The view on the universe's live cells: centred, fitted when they are
    // larger than the window; on its middle when none lives.
    void ViewOnCells();
    // The message of a step refused for want of memory.
    void ShowOutOfMemory();
    void Zoomin1Click();
    void Zoomout1Click();
    void Fitpattern1Click();
    void Middle1Click();
    // The view at another scale, the cell under pixel (x, y) kept under it.
    void ZoomViewAt(int scale, int x, int y);
    // The mouse wheel over the field: one scale a notch.
    void FormMouseWheel(int delta, int X, int Y);
    // The plane changed: the view is drawn once, at the next pass of the
    // event loop, whatever number of changes come before it.
    void UniverseChanged();
    // The view drawn from the plane now, the marking rectangle over it.
    void RenderUniverseNow();
    // The cell under client pixel (X, Y): in the universe, its first cell
    // at a scale below one pixel a cell; false off the field.
    bool CellAtPixel(int X, int Y, std::int64_t &col, std::int64_t &row) const;
    // In a universe, the cell in the middle of the view (where standard
    // configurations and pasted patterns go); false in the classic field.
    bool ViewMiddleCell(std::int64_t &col, std::int64_t &row) const;
    void LoadUniverseSettings();
    void SaveUniverseSettings() const;

    // ---- Window life, painting, size and view toggles (ui/mainwindow/Life.cpp,
    // ui/mainwindow/MainFormView.cpp).
    void FormCreate();
    void FormClose();
    void FormPaint();
    void FormResize();
    void FormCanResize(int NewWidth, int NewHeight, bool &Resize);
    void Refresh1Click();
    void StatusBar2Click();
    void ControlButtons1Click();
    void StatusBar1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    // Called by the client area's paint event: runs FormPaint when the program
    // has shown or resized the window, then copies the picture to the screen,
    // rectangle by rectangle of the region.
    void PaintClient(const QRegion &region);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ShowHelp(Life::HelpCommand command);
    Life::HelpViewer *helpWindow = nullptr;
    Life::TViewState view;
    std::optional<QPoint> pointerAt;  // see NotePointer
    // The language commands: the view state, the other captions, the help
    // file and the stored language.
    void ChooseLanguage(bool english);

    // The plane the picture shows while it lags behind CurrentPlane.
    std::vector<std::uint8_t> shownPlane;
    bool pictureLags = false;
    // The population the run's last batch counted over its live tiles, for
    // the generation it reached; the next ShowPopulation takes it instead of
    // a count over the whole plane, unless the field changed meanwhile.
    std::int32_t batchPopulationGeneration = 0;
    std::optional<std::uint64_t> batchPopulation;

    bool markDragging = false;
    bool markShown = false;
    // Where the latest accepted press of the stroke going on landed, the
    // start of the line a drag's next point draws; none once the pointer
    // has left the field's band.
    std::optional<QPoint> strokePoint;
    Life::TEditSteps editSteps;
    bool universeRenderPending = false;
    TUniverseForm *universeForm = nullptr;
    // What the universe dialog was last refused with, shown at its next showing.
    std::optional<Life::TUniverseSetting> refusedUniverse;
    int wheelRest = 0;   // wheel turns short of a notch
    // A middle-button drag of the view: where it began.
    std::optional<QPoint> panStart;
    std::int64_t panFromCol = 0, panFromRow = 0;
    // The view changed: a finished marking rectangle, drawn in pixels of
    // the old view, is taken away.
    void ViewMoved();
    QPoint markStart;
    QPoint markEnd;

    void CreateMenus();
    void CreateControlStrip();
    void ConnectHandlers();
    void ApplyAcceptedSize(QSize size);
    void UndoForeignResize();
    int MenuBarHeight(int windowWidth) const;

    // A window manager tells its frame's size only after the window is shown;
    // an outer size asked for before then is made again once it is known.
    void FollowFrameMargins();
    // The frame margins as now known, taken up: the outer size asked for
    // made again with them, the strip and the panels laid out anew.
    void AdoptFrameMargins();

    // The window opens in the centre of the screen. Along a side on which it
    // is within 40 pixels of the screen's size its edge is at 0, as
    // LayoutControlPanel puts it. Done at each showing of the program's own
    // (the first, and after a rebuild by field options), and again once a
    // window manager has told the frame's size.
    void PlaceInScreenCentre();
    bool shownBefore = false;
    bool showingAfterRebuild = false;  // the rule of the showing going on
    std::optional<Life::TPlacement> centred;  // where PlaceInScreenCentre put the window
    int centringTries = 0;

    QSize acceptedSize;      // the geometry size of the last program-made size change
    QSize wantedOuter;       // the outer size last asked for, while it was asked as such
    QMargins marginsUsed;    // the frame margins it was computed with
    bool undoPending = false;
    void WindowNeedsPaint();
    bool windowPaintPending = true;

    // The display frames a lagging picture is shown at.
    void ScheduleFrame();
    int FrameInterval() const;  // milliseconds between two frames of the screen
    QTimer *frameTimer = nullptr;
    QElapsedTimer sinceFrame;

    TPatternInfoForm *patternInfo = nullptr;
    Life::TPopulationSeries populationSeries;
    QTimer *infoTimer = nullptr;     // the info window's next refresh, a frame away
    void ScheduleInfoRefresh();
    QElapsedTimer runClock;          // since the run's Start, for its generations a second
    std::int64_t runStartGeneration = 0;
    QThread *identifyThread = nullptr;
    std::shared_ptr<std::atomic<bool>> identifyCancel;
    void IdentifyFinished(const Life::TIdentifyResult &found);
    // A generation the go-to loop computed, a point of the plot; inLoop
    // while the loop's step engine holds it.
    void PlotGeneration(std::int64_t generation, bool inLoop);
    bool steppingBack = false;   // Back's field: the plot steps back, not anew
    // The generation identified: another one on the field outdates the finding.
    std::int32_t identifiedGeneration = 0;
    void ForgetIdentifyResult();
    // For the window going away: the thread stopped and waited for.
    void EndIdentifyNow();
};

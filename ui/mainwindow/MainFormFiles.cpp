// Open, Save, Copy field and Paste Field: the field file format on the main
// window, and text patterns of other Life programs placed into the field.
#include "ui/mainwindow/FieldFiles.h"

#include "ui/mainwindow/Field.h"
#include "ui/mainwindow/Layout.h"
#include "ui/platform/Screen.h"
#include "ui/dialogs/SetUp.h"
#include "core/formats/FieldFile.h"
#include "core/formats/PatternText.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/dialogs/Rules.h"
#include "core/engine/Planes.h"
#include "ui/mainwindow/Life.h"
#include "ui/platform/Message.h"
#include "ui/platform/ProgramFiles.h"
#include "ui/mainwindow/Startup.h"
#include "ui/mainwindow/Windows.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include <memory>
#include <optional>

namespace Life {

namespace {

FileDialogHandler dialogHandler;

// Text patterns are small; a larger file is not read into memory.
constexpr qint64 MaxPatternFileBytes = 16 * 1024 * 1024;

const char *const NothingSaved = "You had nothing Saved for Load.";

QString Say(const char *english, const char *russian)
{
    return QString::fromUtf8(MainForm->InterfaceIsEnglish() ? english : russian);
}

QString NameOf(const QString &path) { return QFileInfo(path).fileName(); }

QString RunFileDialog(const FileDialogRequest &request)
{
    if (dialogHandler)
        return dialogHandler(request);
    QFileDialog dialog(MainForm);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(request.Folder);
    dialog.setNameFilters(request.Filters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

FileDialogRequest OpenRequest()
{
    return {false, ExeDir, {QStringLiteral("Life-files (*.lif)"), QStringLiteral("All Files (*.*)")},
            QStringLiteral("lif")};
}

FileDialogRequest SaveRequest()
{
    return {true, ExeDir, {QStringLiteral("Life-files (*.lif)")}, QStringLiteral("lif")};
}

void ReportUnreadable(const QString &path)
{
    ShowConfirmMessage(Say("The file \"%1\" cannot be read.", "Файл «%1» не удаётся прочитать.")
                           .arg(NameOf(path)));
}

// The window the header asks for must fit the screen and leave room for at
// least one cell beside the control strip and above the status bar.
bool HeaderGivesUsableField(const FieldFileHeader &h)
{
    if (!CellSizeUsable(h.CellSize))
        return false;
    const QSize screen = ScreenSize();
    if (h.WindowWidth > screen.width() || h.WindowHeight > screen.height())
        return false;
    const int clientWidth = h.WindowWidth - (MainForm->OuterWidth() - MainForm->ClientWidth());
    const int clientHeight = h.WindowHeight - (MainForm->OuterHeight() - MainForm->ClientHeight());
    const int panel = h.buttonsShown() ? 100 : 0;
    const int status = h.statusBarShown() ? 15 : 0;
    return clientWidth - panel >= h.CellSize && clientHeight - status >= h.CellSize;
}

// A field file whose header has been read and found usable; its plane part
// is read once the field has been rebuilt for it.
struct OpenedFieldFile {
    std::unique_ptr<QFile> File;
    QByteArray Head;  // the header bytes as read
    FieldFileHeader Header;
};

std::optional<OpenedFieldFile> OpenFieldFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (QFileInfo(path).isDir() || !file->open(QIODevice::ReadOnly)) {
        ReportUnreadable(path);
        return std::nullopt;
    }
    const QByteArray head = file->read(FieldFileHeaderSize);
    const auto header = DecodeFieldFileHeader(
        std::span(reinterpret_cast<const std::uint8_t *>(head.constData()), std::size_t(head.size())));
    if (!header) {
        ShowConfirmMessage(Say("The file \"%1\" is too short for a field file.",
                               "Файл «%1» слишком короткий для файла поля.")
                               .arg(NameOf(path)));
        return std::nullopt;
    }
    if (!HeaderGivesUsableField(*header)) {
        ShowConfirmMessage(Say("The file \"%1\" gives no usable field on this screen "
                               "(window %2 x %3, cell size %4).",
                               "Файл «%1» не задаёт пригодного поля на этом экране "
                               "(окно %2 x %3, размер клетки %4).")
                               .arg(NameOf(path))
                               .arg(header->WindowWidth)
                               .arg(header->WindowHeight)
                               .arg(header->CellSize));
        return std::nullopt;
    }
    return OpenedFieldFile{std::move(file), head, *header};
}

void ApplyFieldFile(OpenedFieldFile &f)
{
    TMainForm *w = MainForm;
    const FieldFileHeader &h = f.Header;
    if (h.statusBarShown() != w->StatusBar2->isChecked())
        w->StatusBar2Click();
    if (h.buttonsShown() != w->ControlButtons1->isChecked())
        w->ControlButtons1Click();

    ResizeGuard = true;
    w->SetOuterSize(w->OuterWidth(), h.WindowHeight);
    w->SetOuterSize(h.WindowWidth, h.WindowHeight);
    const QSize screen = ScreenSize();
    if (screen.height() - h.WindowHeight < 10)
        w->move(w->x(), 0);
    if (screen.width() - h.WindowWidth < 10)
        w->move(0, w->y());
    ResizeGuard = false;

    CellSize = h.CellSize;
    if (QRadioButton *b = Form1->SizeChoiceButton(h.FieldSizeChoice))
        b->setChecked(true);

    SetUpField();
    // Bytes the file lacks stay dead; bytes beyond the plane are not read.
    const QByteArray bytes = f.Head + f.File->read(PlaneBytes);
    DecodeFieldFilePlane(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())),
                         CurrentPlane);
    f.File->close();

    UpdateCommands(TCommandEvent::FieldLoaded);
    PaintLiveCellsOf(CurrentPlane.data(), true);
}

// As the rules dialog would take it: "Make your own rules", the rows showing
// the rule, then OK, which turns a rule equal to Conway's back into Conway's.
void ApplyPatternRule(const PatternRule &rule)
{
    Form5->RadioButton1->setChecked(true);
    Form5->ShowRule(rule.Survive, rule.Birth);
    Form5->Button1Click();
}

// Places the pattern's box in the middle of the field as a standard
// configuration is placed: its live cells alive, the rest of the box dead.
void OpenTextPattern(QFile &file, const QString &path)
{
    const QByteArray data = file.read(MaxPatternFileBytes + 1);
    const bool english = MainForm->InterfaceIsEnglish();
    PatternReadResult result;
    if (data.size() > MaxPatternFileBytes)
        result.Error = {PatternProblem::TooLarge, 0, {}};
    else
        result = ReadTextPattern(std::string_view(data.constData(), std::size_t(data.size())));
    if (!result.Pattern) {
        ShowConfirmMessage(Say("The file \"%1\" cannot be opened: %2.", "Файл «%1» не удаётся открыть: %2.")
                               .arg(NameOf(path), QString::fromStdString(DescribePatternError(result.Error, english))));
        return;
    }
    const TextPattern &p = *result.Pattern;
    if (p.Cells.empty()) {
        ShowConfirmMessage(Say("The pattern in \"%1\" has no live cells.", "В фигуре из «%1» нет живых клеток.")
                               .arg(NameOf(path)));
        return;
    }
    if (p.Width > FieldCols || p.Height > FieldRows) {
        ShowConfirmMessage(Say("The pattern in \"%1\" is %2 x %3 cells, larger than the field of %4 x %5.",
                               "Фигура из «%1» размером %2 x %3 клеток больше поля %4 x %5.")
                               .arg(NameOf(path))
                               .arg(p.Width)
                               .arg(p.Height)
                               .arg(FieldCols)
                               .arg(FieldRows));
        return;
    }

    MainForm->Timer1->SetEnabled(false);
    if (p.Rule)
        ApplyPatternRule(*p.Rule);
    const int top = FieldRows / 2 - p.Height / 2;
    const int left = FieldCols / 2 - p.Width / 2;
    for (int r = 0; r < p.Height; ++r)
        for (int c = 0; c < p.Width; ++c)
            SetCell(top + r, left + c, 0);
    for (const PatternCell &cell : p.Cells)
        SetCell(top + cell.Row, left + cell.Col, 1);
    UpdateCommands(TCommandEvent::FieldLoaded);
    MainForm->Refresh1Click();
}

void OpenCommand()
{
    const QString path = RunFileDialog(OpenRequest());
    if (path.isEmpty())
        return;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        ReportUnreadable(path);
        return;
    }
    const QByteArray head = file.peek(4096);
    if (LooksLikeTextPattern(std::span(reinterpret_cast<const std::uint8_t *>(head.constData()),
                                       std::size_t(head.size())))) {
        OpenTextPattern(file, path);
        return;
    }
    file.close();
    ReadFieldFile(path);
}

void ReportNotSaved(const QString &path)
{
    ShowConfirmMessage(Say("The field could not be saved to \"%1\".", "Не удалось сохранить поле в «%1».")
                           .arg(QDir::toNativeSeparators(path)));
}

void SaveCommand()
{
    const QString path = RunFileDialog(SaveRequest());
    if (path.isEmpty())
        return;
    if (!WriteFieldFile(path))
        ReportNotSaved(path);
}

void CopyCommand()
{
    const QString path = SnapshotFilePath();
    if (!WriteFieldFile(path))
        ReportNotSaved(path);
}

void PasteCommand()
{
    const QString path = SnapshotFilePath();
    if (!QFileInfo::exists(path)) {
        ShowConfirmMessage(QString::fromUtf8(NothingSaved));
        return;
    }
    if (!ReadFieldFile(path))
        return;
    // The speed label shows exactly when the control buttons do.
    MainForm->Label1->hide();
    if (MainForm->ControlButtons1->isChecked())
        MainForm->Label1->show();
}

} // namespace

void SetFileDialogHandler(FileDialogHandler handler) { dialogHandler = std::move(handler); }

bool WriteFieldFile(const QString &path)
{
    const TMainForm *w = MainForm;
    FieldFileHeader h;
    h.StatusBarShown = static_cast<std::uint8_t>(StatusBarSpace & 0xFF);
    h.ButtonsShown = static_cast<std::uint8_t>(PanelWidth & 0xFF);
    h.WindowHeight = static_cast<std::uint16_t>(w->OuterHeight() & 0xFFFF);
    h.WindowWidth = static_cast<std::uint16_t>(w->OuterWidth() & 0xFFFF);
    h.CellSize = CellSize;
    h.FieldSizeChoice = static_cast<std::uint8_t>(Form1->SizeChoice());
    const auto bytes = EncodeFieldFile(h, std::span(CurrentPlane.data(), PlaneBytes));
    return WriteWholeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

bool ReadFieldFile(const QString &path)
{
    auto opened = OpenFieldFile(path);
    if (!opened)
        return false;
    // Only a usable file ends the run; a bad one leaves everything as it was.
    MainForm->Timer1->SetEnabled(false);
    ApplyFieldFile(*opened);
    return true;
}

} // namespace Life

void TMainForm::Open1Click() { TIdleTimer::OutsideTimerEvent(Life::OpenCommand); }
void TMainForm::N67Click() { Open1Click(); }
void TMainForm::Save2Click() { TIdleTimer::OutsideTimerEvent(Life::SaveCommand); }
void TMainForm::N68Click() { Save2Click(); }
void TMainForm::Copyfield1Click() { TIdleTimer::OutsideTimerEvent(Life::CopyCommand); }
void TMainForm::N71Click() { Copyfield1Click(); }
void TMainForm::SaveConfig2Click() { Copyfield1Click(); }
void TMainForm::PasteField1Click() { TIdleTimer::OutsideTimerEvent(Life::PasteCommand); }
void TMainForm::N72Click() { PasteField1Click(); }
void TMainForm::LoadConfig2Click() { PasteField1Click(); }

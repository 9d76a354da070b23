// SPDX-License-Identifier: GPL-3.0-or-later
// The field options dialog: what OK, Apply and Cancel do to the window, the
// field and the commands, and the size choices and edits inside it.
#include "ui/mainwindow/Field.h"
#include "ui/dialogs/SetUp.h"
#include "ui/widgets/SpinEdit.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/FieldCells.h"
#include "support/Modal.h"
#include "support/Program.h"
#include "tests/support/ProgramTest.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Opens Life::Form1 through the main window's Field2Click and runs inside while the dialog is
// modal; callers wrap the result in QVERIFY, so inside has to close the dialog itself with OK,
// Apply or Escape.
bool RunFieldOptions(const std::function<void()> &inside)
{
    return JorTest::WhileModal(
        Life::Form1, [] { Life::MainForm->Field2Click(); }, inside);
}

// Checked after each OK or Apply against the sizes the size choices and edits hand over, such as
// 500 by 400 for the small choice.
QSize OuterSize()
{
    return QSize(Life::MainForm->OuterWidth(), Life::MainForm->OuterHeight());
}

// Reads the off-screen FieldImage, not the screen, so it sees the painted field as soon as a
// handler returns.
QRgb Pixel(int x, int y) { return Life::MainForm->FieldImage.pixel(x, y); }
// Program colours are turned into ARGB first, so Drawing's colours can be compared with QImage
// pixels.
QRgb Argb(std::uint32_t c) { return Life::ProgramColorToArgb(c); }

// A field with a live cell at (2, 3), painted, with the commands of a field
// that has live cells.
void PutLiveCell() { JorTest::DrawCells({{2, 3}}); }

} // namespace

class TestFieldOptions : public JorTest::ProgramTest
{
    Q_OBJECT
public:
    TestFieldOptions() : ProgramTest(true) {}

private slots:
    // The spin edit shows one less than the stored cell size: 9 on screen is CellSize 10, and the
    // same offset holds for 7 to 8, 11 to 12 and 6 to 5 further down.
    void defaultCellSizeShowsNineAndOnlyTheGridChangeRedraws()
    {
        PutLiveCell();
        const QSize before = OuterSize();
        TForm1 *f = Life::Form1;
        QVERIFY(RunFieldOptions([&] {
            QCOMPARE(f->SwSpinEdit1->Value(), 9);
            QVERIFY(f->Button2->isEnabled());
            // Clicks at a fixed point near the box's left end instead of its middle.
            QTest::mouseClick(f->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        }));
        QVERIFY(Life::Drawing.GridOff);
        QCOMPARE(Life::Drawing.CellSize, std::uint8_t(10));
        QCOMPARE(OuterSize(), before);
        // Toggling the grid alone keeps the size, so the cell survives and the field is not
        // rebuilt.
        QCOMPARE(Life::Engine.GetCell(2, 3), 1);
        // With 10-pixel cells, the point (35, 25) lies inside the cell of row 2, column 3 (x 30 to
        // 39, y 20 to 29).
        QCOMPARE(Pixel(35, 25), Argb(Life::Drawing.CellColor));
        // The grid line between cells (0, 0) and (1, 0) is background now.
        QCOMPARE(Pixel(10, 5), Argb(Life::Drawing.FieldColor));
        QCOMPARE(Pixel(0, 5), Argb(Life::Drawing.LineColor)); // the border stays
        QVERIFY(Life::MainForm->Save2->isEnabled());
        QVERIFY(Life::MainForm->MainButton1->isEnabled());
    }

    void sizeChoicesSetTheWindowSize_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QSize>("outer");
        // Rows run large last, because choice 1 is the committed one at the start, and the test
        // has to switch away from it first for OK to change anything.
        QTest::newRow("medium 3/4 screen") << 2 << QSize(768, 555);
        QTest::newRow("small 500x400") << 3 << QSize(500, 400);
        QTest::newRow("large full window") << 1 << QSize(1024, 743);
    }
    void sizeChoicesSetTheWindowSize()
    {
        QFETCH(int, choice);
        QFETCH(QSize, outer);
        TForm1 *f = Life::Form1;
        // Indexed by choice minus one, so choice 1 is RadioButton1.
        QRadioButton *radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3};
        if (choice == 1) { // start from another size
            QVERIFY(RunFieldOptions([&] {
                QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
                QTest::mouseClick(f->Button1, Qt::LeftButton);
            }));
            QCOMPARE(OuterSize(), QSize(500, 400));
        }
        PutLiveCell();
        Life::Engine.Generation = 7;
        QVERIFY(RunFieldOptions([&] {
            QTest::mouseClick(radios[choice - 1], Qt::LeftButton);
            // SwSpinEdit3 holds the width and SwSpinEdit2 the height; a preset choice fills both
            // and the width edit.
            QCOMPARE(QSize(f->SwSpinEdit3->Position(), f->SwSpinEdit2->Position()), outer);
            QCOMPARE(f->Edit1->text(), QString::number(outer.width()));
            // The preset sizes can't be edited; only the custom choice, RadioButton4, unlocks
            // them.
            QVERIFY(f->Edit1->isReadOnly() && !f->SwSpinEdit3->isEnabled());
            f->SwSpinEdit1->SetValue(7);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        }));
        QCOMPARE(OuterSize(), outer);
        // The window is centred on a 1024 by 768 screen and clamped at 0: 500 by 400 lands at
        // (262, 184), and 1024 by 743 at (0, 12).
        QCOMPARE(Life::MainForm->pos(),
                 QPoint(std::max(0, (1024 - outer.width()) / 2), std::max(0, (768 - outer.height()) / 2)));
        QVERIFY(Life::MainForm->isVisible());
        QCOMPARE(Life::Drawing.CellSize, std::uint8_t(8));
        // The field takes the client width less 100 pixels, cut into whole 8-pixel cells.
        QCOMPARE(int(Life::Engine.FieldCols), (Life::MainForm->ClientWidth() - 100) / 8);
        // A new size empties the field but keeps generation 7; the live-field commands turn off,
        // while View1 stays on.
        QVERIFY(Life::Engine.PlaneEmpty());
        // The middle of the old cell (2, 3) at 8 pixels shows the field colour.
        QCOMPARE(Pixel(8 * 3 + 4, 8 * 2 + 4), Argb(Life::Drawing.FieldColor));
        QCOMPARE(Life::Engine.Generation, 7);
        QVERIFY(!Life::MainForm->MainButton1->isEnabled());
        QVERIFY(!Life::MainForm->Save2->isEnabled());
        QVERIFY(Life::MainForm->View1->isEnabled());
    }

    void applyKeepsTheSaveCommandsAndOkAfterApplyOnlyCloses()
    {
        PutLiveCell();
        TForm1 *f = Life::Form1;
        QVERIFY(RunFieldOptions([&] {
            QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
            // Button3 applies and keeps the dialog open, so the checks inside see the window
            // already resized to 500 by 400.
            QTest::mouseClick(f->Button3, Qt::LeftButton);
            QVERIFY(f->isVisible());
            // Apply clears the pending-change state that Button2 shows.
            QVERIFY(!f->Button2->isEnabled());
            QCOMPARE(OuterSize(), QSize(500, 400));
            QVERIFY(Life::Engine.PlaneEmpty());
            QVERIFY(Life::MainForm->Save2->isEnabled()); // Apply leaves saving alone
            QVERIFY(!Life::MainForm->MainButton1->isEnabled());
            // Apply records the choice as committed, so a later Cancel returns to small, not to
            // large.
            QCOMPARE(Life::FieldOptions.CommittedSizeChoice, std::uint8_t(3));
            QCOMPARE(Life::FieldOptions.LastWindowWidth, 500);
            // A cell drawn now must survive the OK that follows.
            Life::Engine.SetCell(1, 1, 1);
            // This OK follows an Apply with no change in between, so it only closes and leaves the
            // cell at (1, 1) in place.
            QTest::mouseClick(f->Button1, Qt::LeftButton);
        }));
        QCOMPARE(OuterSize(), QSize(500, 400));
        QCOMPARE(Life::Engine.GetCell(1, 1), 1);
        QVERIFY(Life::MainForm->Save2->isEnabled());
    }

    void typedSizesAreFilteredAndBroughtIntoRange_data()
    {
        QTest::addColumn<bool>("width");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        // Typed text keeps only its digits: "5a0b00" becomes 5000 and is clamped to 1024, and
        // "6x40" becomes 640.
        QTest::newRow("width above the screen") << true << "5a0b00" << 1024;
        QTest::newRow("width below 500") << true << "300" << 500;
        QTest::newRow("width inside") << true << "6x40" << 640;
        // Heights run from 400 to 743, and widths from 500 to 1024.
        QTest::newRow("height above the screen") << false << "900" << 743;
        QTest::newRow("height below 400") << false << "12" << 400;
        // An empty edit leaves the medium choice's height of 555, set by the click on RadioButton2
        // before the custom choice.
        QTest::newRow("empty height keeps the position") << false << "" << 555;
    }
    void typedSizesAreFilteredAndBroughtIntoRange()
    {
        QFETCH(bool, width);
        QFETCH(QString, typed);
        QFETCH(int, position);
        TForm1 *f = Life::Form1;
        QLineEdit *edit = width ? f->Edit1 : f->Edit2;
        TSwUpDown *upDown = width ? f->SwSpinEdit3 : f->SwSpinEdit2;
        QVERIFY(RunFieldOptions([&] {
            // Medium first, then custom, so the edits start from 768 by 555 and become editable.
            QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
            QTest::mouseClick(f->RadioButton4, Qt::LeftButton);
            QVERIFY(!edit->isReadOnly() && upDown->isEnabled() && f->StaticText3->isEnabled());
            // Disabled by hand, so that a later enable can only come from the arrows.
            f->Button2->setEnabled(false);
            edit->clear();
            QTest::keyClicks(edit, typed);
            QVERIFY(!f->Button2->isEnabled()); // typing alone is no change
            // The exit handlers are called directly, where the real dialog calls them when focus
            // leaves the edit.
            if (width)
                f->Edit1Exit();
            else
                f->Edit2Exit();
            QCOMPARE(upDown->Position(), position);
            QCOMPARE(edit->text(), QString::number(position));
            // The arrows move one step from what the edit shows, and mark a change.
            upDown->ClickUp();
            QVERIFY(f->Button2->isEnabled());
            // Up stops at Max: from 1024 it stays at 1024.
            QCOMPARE(upDown->Position(), std::min(position + 1, upDown->Max()));
            QTest::mouseClick(f->Button2, Qt::LeftButton);
        }));
    }

    void cancelReturnsToTheCommittedChoiceButKeepsTheGridBox()
    {
        TForm1 *f = Life::Form1;
        QVERIFY(RunFieldOptions([&] {
            QTest::mouseClick(f->RadioButton4, Qt::LeftButton);
            QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
            QTest::mouseClick(f->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
            QTest::keyClick(f, Qt::Key_Escape);
        }));
        // Escape cancels: the radio buttons, sizes and enabled state go back to the committed
        // large choice, and the window keeps 1024 by 743.
        QVERIFY(f->RadioButton1->isChecked());
        QCOMPARE(f->SwSpinEdit3->Position(), 1024);
        QCOMPARE(f->SwSpinEdit2->Position(), 743);
        QVERIFY(!f->SwSpinEdit3->isEnabled() && !f->StaticText2->isEnabled());
        QVERIFY(!f->CheckBox1->isChecked());
        QVERIFY(!Life::Drawing.GridOff); // until the next OK or Apply
        QCOMPARE(OuterSize(), QSize(1024, 743));
    }

    // The dialog alone, without the main window: what OK and Apply hand over.
    void applyAndOkHandTheChoiceOver()
    {
        // A dialog of its own, with no main window, so only its Applied signal shows what OK and
        // Apply hand over; each emission is collected in handed.
        TForm1 f;
        struct Choice {
            int cellSize;
            QSize outer;
            bool grid, rebuild, closing;
        };
        QList<Choice> handed;
        connect(&f, &TForm1::Applied, this, [&](int cellSize, QSize outer, bool grid, bool rebuild, bool closing) {
            handed.append({cellSize, outer, grid, rebuild, closing});
        });
        QVERIFY(JorTest::WhileModal(
            &f, [&f] { f.OpenFieldOptions(QSize(700, 500), 6); },
            [&] {
                // Opened with cell size 6, the spin edit shows 5.
                QCOMPARE(f.SwSpinEdit1->Value(), 5);
                QCOMPARE(f.Edit1->text(), QStringLiteral("700"));
                QTest::mouseClick(f.Button3, Qt::LeftButton); // nothing changed: only a redraw
                QTest::mouseClick(f.RadioButton3, Qt::LeftButton);
                QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
                QTest::mouseClick(f.Button3, Qt::LeftButton); // a new size
                QVERIFY(!f.Button2->isEnabled());
                f.SwSpinEdit1->SetValue(11);
                QTest::mouseClick(f.Button1, Qt::LeftButton); // a new cell size
            }));
        QCOMPARE(handed.size(), 3);
        // An Apply with nothing changed still emits, but with rebuild false and the opening size.
        QCOMPARE(handed[0].rebuild, false);
        QCOMPARE(handed[0].outer, QSize(700, 500));
        QCOMPARE(handed[1].outer, QSize(500, 400));
        QVERIFY(handed[1].rebuild && !handed[1].grid && !handed[1].closing);
        // The cell size edit was not touched before this Apply, so the opening 6 is handed over.
        QCOMPARE(handed[1].cellSize, 6);
        QCOMPARE(handed[2].cellSize, 12);
        // The spin value 11 is handed over as 12, and only OK sets closing.
        QVERIFY(handed[2].rebuild && handed[2].closing);
        // OK with nothing changed since an Apply hands nothing over.
        QVERIFY(JorTest::WhileModal(
            &f, [&f] { f.OpenFieldOptions(QSize(500, 400), 12); },
            [&] {
                QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
                QTest::mouseClick(f.Button3, Qt::LeftButton);
                QTest::mouseClick(f.Button1, Qt::LeftButton);
            }));
        // Apply and then OK give one emission, not two: the OK after the Apply emits nothing.
        QCOMPARE(handed.size(), 4);
        QCOMPARE(handed[3].outer, QSize(768, 555));
        QVERIFY(handed[3].rebuild && !handed[3].closing);
    }

    // "Cell" and "Field" stand on the top line of their frames, a little in
    // from its left end, over a gap in the line.
    void groupTitlesSitOnTheirFrames()
    {
        TForm1 *f = Life::Form1;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        for (QGroupBox *box : {f->GroupBox1, f->GroupBox2}) {
            const QImage img = box->grab().toImage();
            // The background is sampled in the middle of row 1, where neither the title nor the
            // frame line is drawn.
            const QRgb background = img.pixel(img.width() / 2, 1);
            // The frame's top line, found well right of the title.
            int line = -1;
            // Scanned 20 pixels in from the right edge, where the line has no title gap over it.
            for (int y = 0; y < img.height() && line < 0; ++y)
                if (img.pixel(img.width() - 20, y) != background)
                    line = y;
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            opt.text = box->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            // The label rectangle comes from the widget's own style, so the check holds for
            // whatever style runs the test.
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            // The frame line has to pass through the title's rows, strictly between its top and
            // bottom.
            QVERIFY2(title.top() < line && line < title.bottom(),
                     qPrintable(QStringLiteral("%1: title rows %2 .. %3, frame line at %4")
                                    .arg(box->title()).arg(title.top()).arg(title.bottom()).arg(line)));
            QVERIFY2(title.left() >= 4, qPrintable(box->title()));
            QVERIFY(img.pixel(2, line) != background);            // the line left of the title
            QCOMPARE(img.pixel(title.left() + 1, line), background); // its gap
        }
        // It was shown directly, not through exec, so it has to be hidden here.
        f->hide();
    }
};

QTEST_MAIN(TestFieldOptions)
#include "tst_fieldoptions.moc"

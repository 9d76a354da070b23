// SPDX-License-Identifier: GPL-3.0-or-later
// The standard configurations dialog: stepping through the patterns, the
// preview, and placing a pattern on the field.
#include "ui/mainwindow/Field.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/dialogs/Standart.h"
#include "core/editing/StandardPatterns.h"
#include "ui/widgets/IdleTimer.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"
#include "support/Modal.h"
#include "support/Program.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the standard configurations dialog through the main window's own command and runs inside
// while it is modal. The result is WhileModal's, and each test checks it with QVERIFY.
bool RunStandart(const std::function<void()> &inside)
{
    return JorTest::WhileModal(
        Life::Form4, [] { Life::MainForm->Putstandartconfig1Click(); }, inside);
}

// Grid squares (column a, row i) of the preview that show a red square.
QList<QPoint> RedSquares(const QImage &preview)
{
    // Samples the middle of each 8-pixel grid square: column a at x = 8a + 4 and row i at y = 8i +
    // 4. For example, a = 1 and i = 15 give (12, 124). Rows are the outer loop, so the list comes
    // out row by row, and a QCOMPARE against it depends on that order.
    QList<QPoint> squares;
    // 49 columns by 40 rows of 8 pixels cover 392 x 320 pixels, and 320 is the dialog height that
    // designState expects.
    for (int i = 0; i < 40; ++i)
        for (int a = 0; a < 49; ++a)
            if (preview.pixel(8 * a + 4, 8 * i + 4) == qRgb(255, 0, 0))
                squares << QPoint(a, i);
    return squares;
}

// Reaches 4 cells past each edge of the field, so cells in that margin are counted too. Each cell
// adds GetCell's value, which the tests compare with 0 or 1.
int LiveCellsOnTheField()
{
    int n = 0;
    for (int r = -4; r < Life::Engine.FieldRows + 4; ++r)
        for (int c = -4; c < Life::Engine.FieldCols + 4; ++c)
            n += Life::Engine.GetCell(r, c);
    return n;
}

} // namespace

class TestStandart : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        JorTest::StartProgram();
        // Each test starts on the first pattern unless it sets another index before opening the
        // dialog.
        Life::Editing.PatternIndex = 1;
    }
    void cleanup()
    {
        // Every pattern name is emptied before the program stops. The preview test writes a name,
        // and that name would otherwise still be set in later tests.
        Life::PatternTexts.PatternNames.fill(QString());
        JorTest::StopProgram();
    }

    void designState()
    {
        TForm4 *f = Life::Form4;
        QCOMPARE(f->windowTitle(), QStringLiteral("Standart configurations"));
        // Client rounded down to multiples of 8; wider than the design's 512
        // where the font at hand needs room for the longest pattern name.
        QCOMPARE(f->height(), 320);
        // Only the width is allowed to vary. It must stay on the 8-pixel grid and never be
        // narrower than 512.
        QCOMPARE(f->width() % 8, 0);
        QVERIFY(f->width() >= 512);
        QVERIFY(f->Button3->isDefault());
        QVERIFY(!(f->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void stepsWrapAround_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("to");
        // Pattern indices run from 1 to 21 and wrap at both ends. ">>" on 21 gives 1, and "<<" on
        // 1 gives 21.
        QTest::newRow(">> on 21") << 21 << true << 1;
        QTest::newRow(">> on 20") << 20 << true << 21;
        QTest::newRow("<< on 1") << 1 << false << 21;
        QTest::newRow("<< on 2") << 2 << false << 1;
    }
    void stepsWrapAround()
    {
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(int, to);
        Life::Editing.PatternIndex = std::uint8_t(from);
        TForm4 *f = Life::Form4;
        // Button1 steps forward and Button2 steps back. Escape then closes the dialog without
        // placing anything, yet the new index is still kept.
        QVERIFY(RunStandart([&] {
            QTest::mouseClick(forward ? f->Button1 : f->Button2, Qt::LeftButton);
            QTest::keyClick(f, Qt::Key_Escape);
        }));
        QCOMPARE(int(Life::Editing.PatternIndex), to);
        QVERIFY(Life::Engine.PlaneEmpty()); // Cancel places nothing
    }

    void previewShowsFortyEightColumnsAndTheLabelTheName()
    {
        Life::PatternTexts.PatternNames[5] = QString::fromUtf8(" Неизвестно");
        // One step forward from 4 reaches pattern 5. Its name is the one set above, so the label
        // must show it.
        Life::Editing.PatternIndex = 4;
        TForm4 *f = Life::Form4;
        QImage preview;
        QVERIFY(RunStandart([&] {
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            preview = f->grab().toImage();
            QCOMPARE(f->Label1->text(), QString::fromUtf8(" Неизвестно"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QCOMPARE(f->Label1->text(), QString()); // an English name is empty
            // Button4 closes the dialog. The preview was grabbed while pattern 5 was shown.
            f->Button4->click();
        }));
        QList<QPoint> expected;
        // Pattern 5 shows as one line of red squares on grid row 15, in columns 1 to 48.
        for (int a = 1; a <= 48; ++a)
            expected << QPoint(a, 15);
        QCOMPARE(RedSquares(preview), expected);
        // Squares are 6 x 6 inside green grid lines; the last column stays empty.
        QCOMPARE(preview.pixel(8, 8 * 15 + 4), qRgb(0, 128, 0));
        // Column 1's square starts at x = 8. Its first red pixel sits one pixel inside that
        // square, at (9, 121).
        QCOMPARE(preview.pixel(9, 8 * 15 + 1), qRgb(255, 0, 0));
        QCOMPARE(preview.pixel(9 + 6, 8 * 15 + 4), qRgb(0, 0, 0));
        // 8 * 49 + 4 - 8 = 388, which is the middle of column 48, the last red square.
        QCOMPARE(preview.pixel(8 * 49 + 4 - 8, 8 * 15 + 4), qRgb(255, 0, 0));
        QCOMPARE(preview.pixel(391, 100), qRgb(0, 128, 0)); // the outline
    }

    void selectPlacesTheWholeBlockAndEnablesTheCommands()
    {
        Life::Editing.PatternIndex = 5;
        QVERIFY(!Life::MainForm->MainButton1->isEnabled());
        // Button3 is the default button, so Return picks the shown pattern, number 5, and places
        // it.
        QVERIFY(RunStandart([] { QTest::keyClick(Life::Form4, Qt::Key_Return); }));
        // The field holds 50 live cells, although the preview shows only 48 columns. Both ends of
        // a 50-column span are checked below.
        QCOMPARE(LiveCellsOnTheField(), 50);
        const int row = Life::Engine.FieldRows / 2 + 7;
        const int first = Life::Engine.FieldCols / 2 - 24;
        QCOMPARE(Life::Engine.GetCell(row, first), 1);
        QCOMPARE(Life::Engine.GetCell(row, first + 49), 1);
        // Placing the pattern also draws it. The middle of the first cell's rectangle on the field
        // picture is in the cell colour.
        QCOMPARE(Life::MainForm->FieldImage.pixel(Life::CellRect(first, row).center()),
                 Life::ProgramColorToArgb(Life::Drawing.CellColor));
        // With the field no longer empty, Start, Save and N12 are all enabled.
        for (QObject *o : {static_cast<QObject *>(Life::MainForm->MainButton1),
                           static_cast<QObject *>(Life::MainForm->Save2),
                           static_cast<QObject *>(Life::MainForm->N12)})
            QVERIFY2(o->property("enabled").toBool(), qPrintable(o->objectName()));
        QCOMPARE(Life::Engine.Generation, 1);
    }

    void selectDuringARunLeavesTheCommandsAlone()
    {
        // The run's own commands: Start off, Stop on. The timer event is
        // replaced so that the run does not step while the dialog is open.
        Life::MainForm->Timer1->OnTimer = [](QObject *, int) {};
        Life::MainForm->Timer1->SetEnabled(true);
        Life::MainForm->MainButton2->setEnabled(true);
        // Pattern 1, set by init, is placed while the timer counts as running, which gives 5 live
        // cells.
        QVERIFY(RunStandart([] { Life::Form4->Button3->click(); }));
        QCOMPARE(LiveCellsOnTheField(), 5);
        QVERIFY(!Life::MainForm->MainButton1->isEnabled());
        QVERIFY(!Life::MainForm->Save2->isEnabled());
        QVERIFY(Life::MainForm->MainButton2->isEnabled());
        QVERIFY(Life::MainForm->Timer1->Enabled());
        // The timer is turned off before cleanup stops the program.
        Life::MainForm->Timer1->SetEnabled(false);
    }
};

QTEST_MAIN(TestStandart)
#include "tst_standart.moc"

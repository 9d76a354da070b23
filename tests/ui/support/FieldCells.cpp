// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FieldCells.h"

#include "ui/mainwindow/Field.h"
#include "core/display/ColorPack.h"
#include "core/display/DisplayState.h"
#include "ui/mainwindow/DisEn.h"
#include "ui/program/ProgramState.h"
#include "ui/mainwindow/Life.h"
#include "ui/mainwindow/Windows.h"

#include <QImage>
#include <QRandomGenerator>

namespace JorTest {

// Each cell is set to 1 in the engine, then one full redraw paints them all. No command update or
// field-change step follows, which is where this differs from DrawCells.
void PutCells(const Cells &cells)
{
    for (auto [row, col] : cells)
        Life::Engine.SetCell(row, col, 1);
    Life::RedrawField();
}

// The cells are painted one by one as they are set. SetCell takes the row first and PaintLiveCell
// takes the column first, so the two calls pass the pair in opposite orders.
void DrawCells(const Cells &cells)
{
    for (auto [row, col] : cells) {
        Life::Engine.SetCell(row, col, 1);
        Life::PaintLiveCell(col, row);
    }
    // The command update and the field-change step run once, after the last cell, not once per
    // cell.
    Life::UpdateCommands(Life::TCommandEvent::FieldEdited);
    Life::FieldChanged();
}

Cells LiveCells()
{
    return LiveCells(Life::Engine);
}

// The same seed always gives the same soup, because the cells are visited in a fixed order, rows
// then columns. bounded(100) gives 0 to 99, so the test below 35 keeps each cell with a 35%
// chance.
Cells RandomSoup(quint32 seed)
{
    QRandomGenerator random(seed);
    Cells soup;
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col)
            if (random.bounded(100) < 35)
                soup.insert({row, col});
    return soup;
}

QPoint CellCenter(int col, int row)
{
    return Life::CellRect(col, row).center();
}

QRgb CellPixel(int col, int row)
{
    return Life::MainForm->FieldImage.pixel(CellCenter(col, row));
}

// A cell counts as wrong if any pixel of its rectangle differs from the colour its plane state
// calls for. A cell is counted at most once, however many of its pixels differ.
int CellsShownWrong()
{
    const QImage &image = Life::MainForm->FieldImage;
    const QRgb live = Life::ProgramColorToArgb(Life::Drawing.CellColor);
    const QRgb dead = Life::ProgramColorToArgb(Life::Drawing.FieldColor);
    int wrong = 0;
    for (int row = 0; row < Life::Engine.FieldRows; ++row)
        for (int col = 0; col < Life::Engine.FieldCols; ++col) {
            const QRgb want = Life::Engine.GetCell(row, col) ? live : dead;
            const QRect r = Life::CellRect(col, row);
            bool ok = true;
            // Putting ok in both loop conditions stops the scan of a cell at its first wrong
            // pixel.
            for (int y = r.top(); ok && y <= r.bottom(); ++y)
                for (int x = r.left(); ok && x <= r.right(); ++x)
                    ok = (image.pixel(x, y) | 0xFF000000u) == want;
            wrong += ok ? 0 : 1;
        }
    return wrong;
}

bool PictureIsFresh()
{
    // copy() keeps the picture as it was before RedrawField repaints FieldImage. The comparison
    // then tells whether the redraw changed anything.
    const QImage before = Life::MainForm->FieldImage.copy();
    Life::RedrawField();
    return before == Life::MainForm->FieldImage;
}

} // namespace JorTest

// SPDX-License-Identifier: GPL-3.0-or-later
// The edit history: the order of Undo and Redo, and its memory cap.
#include "core/editing/EditHistory.h"

#include <gtest/gtest.h>

using namespace Life;

namespace {

FieldSnapshot Field(std::int32_t generation, std::size_t planeBytes = 16)
{
    FieldSnapshot s;
    s.Plane.assign(planeBytes, std::uint8_t(generation));
    s.Generation = generation;
    return s;
}

} // namespace

TEST(EditHistory, UndoAndRedoWalkTheStepsAndANewChangeForgetsRedo)
{
    EditHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.Undo(Field(9)).has_value());
    h.Record(Field(1));
    h.Record(Field(2));
    h.Record(Field(3));
    // The field shown now is 4.
    EXPECT_EQ(h.Undo(Field(4)), Field(3));
    EXPECT_EQ(h.Undo(Field(3)), Field(2));
    EXPECT_TRUE(h.CanRedo());
    EXPECT_EQ(h.Redo(Field(2)), Field(3));
    EXPECT_EQ(h.Redo(Field(3)), Field(4));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(Field(4)), Field(3));
    h.Record(Field(30)); // a new change after an undo
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(Field(31)), Field(30));
    EXPECT_EQ(h.Undo(Field(30)), Field(2));
    EXPECT_EQ(h.Undo(Field(2)), Field(1));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.RedoSteps(), 3u);
}

TEST(EditHistory, OldestStepsGoFirstAndTheCapIsNeverPassed)
{
    const std::size_t step = SnapshotBytes(Field(0, 1000));
    EditHistory h(5 * step);
    for (int g = 1; g <= 8; ++g) {
        h.Record(Field(g, 1000));
        EXPECT_LE(h.Bytes(), 5 * step);
    }
    EXPECT_EQ(h.UndoSteps(), 5u);
    // Steps 4 .. 8 are kept; the present goes to Redo as each is taken back.
    for (int g = 8; g >= 4; --g)
        EXPECT_EQ(h.Undo(Field(g + 1, 1000)), Field(g, 1000));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.RedoSteps(), 5u);
    // A present larger than the step it replaces pushes the oldest steps out.
    for (int g = 10; g <= 14; ++g)
        h.Record(Field(g, 1000));
    EXPECT_EQ(h.Undo(Field(15, 3000)), Field(14, 1000));
    EXPECT_LE(h.Bytes(), 5 * step);
    EXPECT_EQ(h.UndoSteps(), 2u);
    EXPECT_EQ(h.Undo(Field(14, 1000)), Field(13, 1000));
}

TEST(EditHistory, AHundredStepsOfTheLargestFieldFitIn64MB)
{
    // The whole of a 5120 x 2880 screen at the smallest cell size.
    const std::size_t plane = PlaneBytesForField(5120 / 2, 2880 / 2);
    EditHistory h;
    for (int g = 1; g <= 150; ++g)
        h.Record(Field(g, plane));
    EXPECT_GE(h.UndoSteps(), 100u);
    EXPECT_LE(h.Bytes(), std::size_t(64) << 20);
    EXPECT_EQ(h.Undo(Field(151, plane))->Generation, 150);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The enabled state of every command group after every event, in every
// situation: stopped or running, empty field or live cells, each edit mode.
#include "core/program/CommandStates.h"

#include "core/editing/EditState.h"

#include <gtest/gtest.h>

#include <string>

using namespace Life;

namespace {

using G = TCommandGroup;
using E = TCommandEvent;

// The groups that follow the field and the run, in the order of the
// expectation strings: '1' on, '0' off, '-' left as it was.
constexpr G RunGroups[] = {G::Start, G::Stop, G::Clear, G::View, G::Custom, G::Next, G::Exit, G::Saving};

std::string Show(const TCommandStates &states)
{
    std::string s;
    for (G g : RunGroups) {
        const auto on = StateOf(states, g);
        s += on ? (*on ? '1' : '0') : '-';
    }
    return s;
}

struct Row {
    E event;
    const char *stoppedEmpty, *stoppedLive, *runningEmpty, *runningLive;
};

// The three states every sequence ends in: an empty stopped field is
// 00010010, a stopped field with live cells 10101111, a run 0100000- (the
// save commands kept).
//                                  Start Stop Clear View Custom Next Exit Saving
const Row Rows[] = {
    {E::Created,             "00010010", "00010010", "00010010", "00010010"},
    {E::AllDead,             "00010010", "00010010", "00010010", "00010010"},
    {E::Start,               "0100000-", "0100000-", "0100000-", "0100000-"},
    // The last cells may have died in the generation shown before the stop.
    {E::Stop,                "1011111-", "1010111-", "1011111-", "1010111-"},
    {E::Cleared,             "000100-0", "000100-0", "000100-0", "000100-0"},
    {E::FieldOptionsApplied, "000100--", "000100--", "000100--", "000100--"},
    {E::Static,              "1010111-", "1010111-", "1010111-", "1010111-"},
    {E::FieldEdited,         "0-0100-0", "1-1011-1", "0-0100-0", "1-1011-1"},
    // Placed during a run, the run's states stay.
    {E::PatternPlaced,       "1-1011-1", "1-1011-1", "--------", "--------"},
    // Loading stops a run: Exit comes back even when the field is empty.
    {E::FieldLoaded,         "------1-", "10101111", "------1-", "10101111"},
    {E::EditModeChosen,      "--------", "--------", "--------", "--------"},
    {E::HistoryChanged,      "--------", "--------", "--------", "--------"},
    {E::UniverseChosen,      "--------", "--------", "--------", "--------"},
};

} // namespace

TEST(CommandStates, EveryEventInEverySituationAndMode)
{
    ASSERT_EQ(std::size(Rows), std::size_t(CommandEventCount));
    for (const Row &row : Rows)
        for (bool running : {false, true})
            for (bool empty : {true, false})
                for (std::int32_t mode : {DrawingMode, DotMode, MarkingMode, EraseMode}) {
                    SCOPED_TRACE(testing::Message() << "event " << int(row.event) << " running " << running
                                                    << " empty " << empty << " mode " << mode);
                    const TCommandStates s = DeriveCommandStates(row.event, {running, empty, mode, true, true});
                    const char *want = running ? (empty ? row.runningEmpty : row.runningLive)
                                               : (empty ? row.stoppedEmpty : row.stoppedLive);
                    EXPECT_EQ(Show(s), want);

                    // Whatever happened: the top menus are on, the item of the
                    // mode in force is off, Delete belongs to the marking mode.
                    EXPECT_EQ(StateOf(s, G::MainMenus), true);
                    EXPECT_EQ(StateOf(s, G::DrawingMode), mode != DrawingMode);
                    EXPECT_EQ(StateOf(s, G::DotMode), mode != DotMode);
                    EXPECT_EQ(StateOf(s, G::EraseMode), mode != EraseMode);
                    EXPECT_EQ(StateOf(s, G::MarkingMode), mode != MarkingMode);
                    EXPECT_EQ(StateOf(s, G::Delete), mode == MarkingMode);
                    EXPECT_FALSE(StateOf(s, G::None).has_value());
                }
}

TEST(CommandStates, UndoAndRedoNeedAStepThatWayAndNoRun)
{
    for (int e = 0; e < CommandEventCount; ++e)
        for (bool running : {false, true})
            for (bool canUndo : {false, true})
                for (bool canRedo : {false, true}) {
                    const TCommandStates s =
                        DeriveCommandStates(TCommandEvent(e), {running, false, DrawingMode, canUndo, canRedo});
                    EXPECT_EQ(StateOf(s, G::Undo), !running && canUndo) << e;
                    EXPECT_EQ(StateOf(s, G::Redo), !running && canRedo) << e;
                }
}

TEST(CommandStates, BackNeedsAKeptGenerationAndNoRun)
{
    for (int e = 0; e < CommandEventCount; ++e)
        for (bool running : {false, true})
            for (bool canBack : {false, true}) {
                TCommandSituation situation{running, false, DrawingMode, true, true};
                situation.CanBack = canBack;
                EXPECT_EQ(StateOf(DeriveCommandStates(TCommandEvent(e), situation), G::Back), !running && canBack)
                    << e;
            }
}

TEST(CommandStates, ZoomNeedsAUniverseAndChoosingOneNeedsNoRun)
{
    for (int e = 0; e < CommandEventCount; ++e)
        for (bool running : {false, true})
            for (bool universe : {false, true}) {
                TCommandSituation situation{running, false, DrawingMode, true, true};
                situation.UniverseShown = universe;
                const TCommandStates s = DeriveCommandStates(TCommandEvent(e), situation);
                EXPECT_EQ(StateOf(s, G::UniverseView), universe) << e;
                EXPECT_EQ(StateOf(s, G::Universe), !running) << e;
            }
}

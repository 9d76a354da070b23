// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of the edit history as the main window makes them. A change is
// wrapped where it happens: a command in a TUndoStep for its length, a mouse
// stroke from press to release, a run from Start to its stop. The field as
// it was when the outermost of these began becomes one step when it ends,
// if the field, its layout or the generation counter changed meanwhile;
// whatever happens inside a run belongs to the run's step, except what a
// command that is a step of its own changes.
#pragma once

#include "core/editing/EditHistory.h"
#include "core/editing/GenerationHistory.h"

#include <cstdint>

#include <optional>

namespace Life {

// What a command's change is to a run going on: part of the run's step (a
// paste, a random fill), or a step of its own after the run's so far (New
// and Default, which replace the field the run made).
enum class TStepInRun { PartOfRun, OwnStep };

// The main window's edit history and the steps open on it
// (TMainForm::EditSteps); assigning {} to it empties the history.
struct TEditSteps {
    EditHistory History;
    int OpenSteps = 0;  // TUndoStep scopes, a stroke and a run, nested
    bool StrokeOpen = false;
    bool RunOpen = false;
    std::optional<FieldSnapshot> Before;  // the field when the outermost began
    // The generations computed last, for Back, and what the field was when
    // the last of them was shown: a step that ends on another field (an
    // edit, a load, Clear) forgets them. Back itself is no step: the field
    // it shows is what a following edit records.
    TGenerationHistory Generations;
    std::uint64_t GenerationsMark = 0;
};

class TUndoStep
{
public:
    explicit TUndoStep(TStepInRun inRun = TStepInRun::PartOfRun);
    ~TUndoStep();
    TUndoStep(const TUndoStep &) = delete;
    TUndoStep &operator=(const TUndoStep &) = delete;

private:
    bool ownStepInRun = false;
};

// Press to release; a press while a stroke is open continues it.
void BeginUndoStroke();
void EndUndoStroke();
bool UndoStrokeOpen();

// The evolution timer reports the start and the end of every run.
void UndoRunChanged(bool running);

bool CanUndo();
bool CanRedo();

// Back: Next, a run and the go-to loop tell the line of generations
// (TEditSteps::Generations) when a batch of the field is about to make
// generations, and after each one it made; the line keeps its checkpoints.
// Once the computing is over, MarkGenerationsShown tells the history which
// field the line leads to.
void KeepGenerationsFrom(TLineStep how);
void GenerationMade();
void MarkGenerationsShown();
bool CanGoBack();
// The generation before the field's back on the field, computed from the
// line's checkpoints; false when the line does not reach it.
bool GoBackOneGeneration();

// An empty history, nothing open: the program's start. Acts on the main
// window's history, as every routine here does; without a main window they
// do nothing.
void ClearEditHistory();

} // namespace Life

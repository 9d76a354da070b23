// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/LifeField.h"

namespace Life {

GenerationEnd TLifeField::RunGeneration(GenerationOrder order, std::int32_t *counter)
{
    if (order != GenerationOrder::NoDropOff)
        step_.DropOff();
    // Under a rule with birth on 0 empty space comes alive: an empty field
    // is a generation like any other, and only the static and repeat tests
    // can end the run.
    const bool emptyEnds = !BirthOnZero();
    const bool emptyFirst = order != GenerationOrder::Timer;
    if (emptyEnds && emptyFirst && step_.CurrentEmpty())
        return GenerationEnd::Died;
    StepRule();
    if (emptyEnds && !emptyFirst && step_.CurrentEmpty()) {
        step_.DiscardNext();
        return GenerationEnd::Died;
    }
    if (step_.NextEqualsCurrent()) {
        step_.DiscardNext();
        return GenerationEnd::Static;
    }
    // Counted before the commit, as the step shows the new number with it;
    // the counter wraps like the 32-bit counter it is.
    if (counter)
        *counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(*counter) + 1u);
    step_.Commit();
    return GenerationEnd::Running;
}

GenerationEnd TLifeField::StepGeneration(GenerationOrder order)
{
    BeginBatch();
    const GenerationEnd end = RunGeneration(order, &Generation);
    EndBatch();
    return end;
}

} // namespace Life

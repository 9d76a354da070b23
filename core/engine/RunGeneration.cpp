#include "core/engine/RunGeneration.h"

#include "core/engine/Planes.h"
#include "core/engine/StepEngine.h"

namespace Life {

GenerationEnd RunGeneration(GenerationOrder order, std::int32_t *counter)
{
    if (order != GenerationOrder::NoDropOff)
        Batch::DropOff();
    const bool emptyFirst = order != GenerationOrder::Timer;
    if (emptyFirst && Batch::CurrentEmpty())
        return GenerationEnd::Died;
    Batch::Compute();
    if (!emptyFirst && Batch::CurrentEmpty()) {
        Batch::DiscardNext();
        return GenerationEnd::Died;
    }
    if (Batch::NextEqualsCurrent()) {
        Batch::DiscardNext();
        return GenerationEnd::Static;
    }
    // Counted before the commit, as the step shows the new number with it;
    // the counter wraps like the 32-bit counter it is.
    if (counter)
        *counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(*counter) + 1u);
    Batch::Commit();
    return GenerationEnd::Running;
}

GenerationEnd StepGeneration(GenerationOrder order)
{
    Batch::Begin();
    const GenerationEnd end = RunGeneration(order, &Engine.Generation);
    Batch::End();
    return end;
}

} // namespace Life

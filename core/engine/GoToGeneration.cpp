// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/LifeField.h"

#include <array>
#include <chrono>
#include <vector>

namespace Life {

namespace {

// How far back a repeated plane is looked for.
constexpr std::uint32_t MaxPeriod = 64;
// Where a generation takes long (a large universe), progress is reported
// at least this often, so that the caller's bar moves and its Cancel is
// asked whatever the field's size.
constexpr std::chrono::milliseconds ReportAtLeastEvery{100};

GoToEnd EndOf(GenerationEnd e) { return e == GenerationEnd::Died ? GoToEnd::Died : GoToEnd::Static; }

} // namespace

class TGoToLoop {
public:
    TGoToLoop(TLifeField &field, std::uint32_t m, const TGoToPoll &poll) : field_(field), m_(m), poll_(poll)
    {
        reportEvery_ = m / 512 + 1;
    }

    GoToResult Run();

private:
    GenerationEnd Iterate();
    void Report(std::uint32_t i, bool force)
    {
        if (i == 0 || i == reported_)
            return;
        const bool due = force || i % reportEvery_ == 0;
        if (!due) {
            // The clock is read every few generations, fewer the shorter
            // they are.
            if (++sinceClock_ < clockEvery_)
                return;
            sinceClock_ = 0;
            const auto now = std::chrono::steady_clock::now();
            if (now - lastClock_ < std::chrono::milliseconds(1) && clockEvery_ < 1024)
                clockEvery_ *= 2;
            lastClock_ = now;
            if (now - reportedAt_ < ReportAtLeastEvery)
                return;
        }
        if (poll_.Progress)
            poll_.Progress(i);
        reported_ = i;
        reportedAt_ = std::chrono::steady_clock::now();
        cancelled_ = cancelled_ || (poll_.Cancelled && poll_.Cancelled());
    }

    TLifeField &field_;
    TStepEngine &step_ = field_.step_;
    std::uint32_t m_;
    const TGoToPoll &poll_;
    bool cancelled_ = false;
    std::uint32_t reportEvery_ = 1;
    std::uint32_t reported_ = 0;
    std::chrono::steady_clock::time_point reportedAt_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastClock_ = reportedAt_;
    std::uint32_t clockEvery_ = 1, sinceClock_ = 0;
    std::uint32_t i_ = 0;  // iterations begun
    std::uint32_t committed_ = 0;
    std::uint32_t repeatsChecked_ = 0;
    TKeptPlane start_;  // the plane a repeat is confirmed against
};

// The loop's clean-up follows each generation; as the generation routine
// begins with it, every generation but the first takes the clean-up of the
// one before, and the last one's comes after the loop.
GenerationEnd TGoToLoop::Iterate()
{
    ++i_;
    const GenerationEnd end = field_.RunGeneration(i_ == 1 ? GenerationOrder::NoDropOff : GenerationOrder::Next, nullptr);
    if (end == GenerationEnd::Died) {
        Report(i_ - 1, true);
    } else if (end == GenerationEnd::Static) {
        Report(i_, true);
    } else {
        Report(i_, i_ == m_);
        ++committed_;
    }
    return end;
}

GoToResult TGoToLoop::Run()
{
    field_.BeginBatch();
    step_.TrackHash(true);
    std::array<std::uint64_t, MaxPeriod> history{};
    std::array<std::uint32_t, MaxPeriod> when{};
    std::uint32_t cooldownUntil = 0;
    GoToEnd end = GoToEnd::Finished;
    while (i_ < m_) {
        const GenerationEnd o = Iterate();
        if (o != GenerationEnd::Running) {
            end = EndOf(o);
            break;
        }
        if (cancelled_ && i_ < m_) {
            end = GoToEnd::Cancelled;
            break;
        }
        // The state at the top of the loop is the committed plane before its
        // clean-up, which the next generation begins with.
        const std::uint64_t h = field_.RepeatHash();
        std::uint32_t period = 0;
        if (i_ >= cooldownUntil) {
            for (std::uint32_t k = 0; k < MaxPeriod; ++k) {
                if (when[k] != 0 && history[k] == h && i_ - when[k] <= MaxPeriod) {
                    period = i_ - when[k];
                    break;
                }
            }
        }
        history[i_ % MaxPeriod] = h;
        when[i_ % MaxPeriod] = i_;
        if (period == 0 || m_ - i_ < 2 * period)
            continue;

        // Confirm with the bytes: run one period on and compare.
        ++repeatsChecked_;
        // The live tiles alone: a pattern in a large universe is compared
        // at the cost of its cells.
        step_.KeepCurrent(start_);
        bool ended = false;
        for (std::uint32_t k = 0; k < period; ++k) {
            const GenerationEnd p = Iterate();
            if (p != GenerationEnd::Running) {
                end = EndOf(p);
                ended = true;
                break;
            }
        }
        if (ended)
            break;
        if (!step_.CurrentEquals(start_)) {
            // Equal hashes of unequal planes: the search rests for a while, so
            // that hashes colliding again and again cannot make the loop copy
            // and compare whole planes generation after generation.
            cooldownUntil = i_ + MaxPeriod;
            continue;
        }
        // The plane repeats every `period` generations and no end lies in a
        // period; skip whole periods, then compute what remains.
        const std::uint32_t skipped = (m_ - i_) / period * period;
        i_ += skipped;
        committed_ += skipped;
    }
    // A cancelled loop ends as one asked for the generations it made.
    if (end == GoToEnd::Finished || end == GoToEnd::Cancelled) {
        Report(i_, true);
        if (committed_ > 0)
            step_.DropOff();
    }
    step_.TrackHash(false);
    field_.EndBatch();
    return {end, committed_, repeatsChecked_};
}

std::uint64_t TLifeField::RepeatHash() const
{
    const std::uint64_t h = step_.CurrentHash();
    return repeatHash_ ? repeatHash_(h) : h;
}

GoToResult TLifeField::RunGenerations(std::uint32_t m, const TGoToPoll &poll)
{
    TGoToLoop loop(*this, m, poll);
    return loop.Run();
}

} // namespace Life

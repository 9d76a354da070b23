#include "core/engine/GoToGeneration.h"

#include "core/engine/StepEngine.h"

#include <array>
#include <vector>

namespace Life {

namespace {

// How far back a repeated plane is looked for.
constexpr std::uint32_t MaxPeriod = 64;

class Loop {
public:
    Loop(std::uint32_t m, const std::function<void(std::uint32_t)> &progress) : m_(m), progress_(progress)
    {
        reportEvery_ = m / 512 + 1;
    }

    GoToResult Run();

private:
    enum class Outcome { Go, Static, Died };
    Outcome Iterate();
    void Report(std::uint32_t i, bool force)
    {
        if (progress_ && i > 0 && i != reported_ && (force || i % reportEvery_ == 0)) {
            progress_(i);
            reported_ = i;
        }
    }

    std::uint32_t m_;
    const std::function<void(std::uint32_t)> &progress_;
    std::uint32_t reportEvery_ = 1;
    std::uint32_t reported_ = 0;
    std::uint32_t i_ = 0;  // iterations begun
    std::uint32_t committed_ = 0;
};

Loop::Outcome Loop::Iterate()
{
    ++i_;
    if (Batch::CurrentEmpty()) {
        Report(i_ - 1, true);
        return Outcome::Died;
    }
    Batch::Compute();
    Report(i_, i_ == m_);
    if (Batch::NextEqualsCurrent()) {
        Report(i_, true);
        Batch::DiscardNext();
        return Outcome::Static;
    }
    Batch::Commit();
    ++committed_;
    Batch::DropOff();
    return Outcome::Go;
}

GoToResult Loop::Run()
{
    Batch::Begin();
    Batch::TrackHash(true);
    std::array<std::uint64_t, MaxPeriod> history{};
    std::array<std::uint32_t, MaxPeriod> when{};
    std::uint32_t cooldownUntil = 0;
    GoToEnd end = GoToEnd::Finished;
    while (i_ < m_) {
        const Outcome o = Iterate();
        if (o != Outcome::Go) {
            end = o == Outcome::Died ? GoToEnd::Died : GoToEnd::Static;
            break;
        }
        // The state at the top of the loop is the plane after the clean-up.
        const std::uint64_t h = Batch::CurrentHash();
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
        const std::vector<std::uint64_t> start = Batch::CurrentWords();
        bool ended = false;
        for (std::uint32_t k = 0; k < period; ++k) {
            const Outcome p = Iterate();
            if (p != Outcome::Go) {
                end = p == Outcome::Died ? GoToEnd::Died : GoToEnd::Static;
                ended = true;
                break;
            }
        }
        if (ended)
            break;
        if (!Batch::CurrentEquals(start)) {
            cooldownUntil = i_ + MaxPeriod;
            continue;
        }
        // The plane repeats every `period` generations and no end lies in a
        // period; skip whole periods, then compute what remains.
        const std::uint32_t skipped = (m_ - i_) / period * period;
        i_ += skipped;
        committed_ += skipped;
    }
    if (end == GoToEnd::Finished)
        Report(i_, true);
    Batch::TrackHash(false);
    Batch::End();
    return {end, committed_};
}

} // namespace

GoToResult RunGenerations(std::uint32_t m, const std::function<void(std::uint32_t i)> &progress)
{
    Loop loop(m, progress);
    return loop.Run();
}

} // namespace Life

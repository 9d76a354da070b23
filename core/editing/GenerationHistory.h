// SPDX-License-Identifier: GPL-3.0-or-later
// The generations the program computed last, for Back: each kept as the
// cells that differ from the generation after it, so that a field where
// little changes keeps many generations in little memory; a small field's
// whole, which is faster to keep. The newest kept
// generation is whole; stepping back rebuilds the one before it from the
// difference. Plain C++ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Life {

class TGenerationHistory
{
public:
    // Planes of at most this many bytes (a field of about 170 x 150 cells)
    // are kept whole, each generation a copy.
    static constexpr std::size_t KeptWholeBytes = 4096;

    explicit TGenerationHistory(std::size_t maxBytes = std::size_t(64) << 20) : maxBytes_(maxBytes) {}

    // The field's plane is about to be replaced by the next generation: keep
    // it and its counter. Planes of another size than the kept ones start a
    // new history.
    void Push(const std::vector<std::uint8_t> &plane, std::int32_t generation);

    // Hands back the latest kept generation, which is then forgotten.
    // False when none is kept.
    bool Pop(std::vector<std::uint8_t> &plane, std::int32_t &generation);

    void Clear();
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    // Memory held, bookkeeping included.
    std::size_t Bytes() const { return bytes_; }

    // The cap on Bytes(); the oldest generations go first. Lowering it
    // takes effect at once.
    void SetMaxBytes(std::size_t maxBytes);
    std::size_t MaxBytes() const { return maxBytes_; }

private:
    // A generation: whole (Whole non-empty), or the 64-bit words in which
    // it differs from the next kept generation.
    struct Entry {
        std::int32_t Generation = 1;
        std::vector<std::uint8_t> Whole;
        std::vector<std::uint32_t> Index;
        std::vector<std::uint64_t> Word;
    };
    static std::size_t EntryBytes(const Entry &e);
    // Gathers into the start of index_ and word_ the words in which `was` differs from
    // `now`, as `was` has them, at most `most` of them; returns how many.
    std::size_t Differences(const std::vector<std::uint8_t> &was, const std::vector<std::uint8_t> &now,
                            std::size_t most);
    void Trim();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::size_t planeBytes_ = 0;
    std::deque<Entry> entries_;  // oldest first; only the newest is whole
    // A run pushes a generation per step, thousands a frame on a small field:
    // the differences are gathered in buffers that keep their memory, and a
    // whole plane dropped off the old end serves the next one that is kept
    // whole, so that a step costs no allocation it can do without.
    std::vector<std::uint32_t> index_;
    std::vector<std::uint64_t> word_;
    std::vector<std::uint8_t> spareWhole_;
};

} // namespace Life

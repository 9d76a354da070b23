// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/GenerationHistory.h"

#include <algorithm>
#include <cstring>

namespace Life {

namespace {

inline std::uint64_t WordAt(const std::vector<std::uint8_t> &plane, std::size_t word)
{
    std::uint64_t w = 0;
    const std::size_t at = word * 8;
    // A whole word in a fixed-size copy the compiler makes one load; only
    // the plane's last, partial word takes the general one.
    if (at + 8 <= plane.size())
        std::memcpy(&w, plane.data() + at, 8);
    else
        std::memcpy(&w, plane.data() + at, plane.size() - at);
    return w;
}

inline void StoreWord(std::vector<std::uint8_t> &plane, std::size_t word, std::uint64_t w)
{
    const std::size_t at = word * 8;
    if (at + 8 <= plane.size())
        std::memcpy(plane.data() + at, &w, 8);
    else
        std::memcpy(plane.data() + at, &w, plane.size() - at);
}

} // namespace

std::size_t TGenerationHistory::Differences(const std::vector<std::uint8_t> &was, const std::vector<std::uint8_t> &now,
                                            std::size_t most)
{
    // Sized once for the plane; the count found says how much is in use.
    constexpr std::size_t Block = 8;
    if (index_.size() < most + Block) {
        index_.resize(most + Block);
        word_.resize(most + Block);
    }
    std::uint32_t *const index = index_.data();
    std::uint64_t *const word = word_.data();
    std::size_t found = 0;
    const std::size_t words = (now.size() + 7) / 8, whole = now.size() / 8;
    // Blocks of eight words that are equal, most of a quiet field, are
    // passed over at one test; the words of the others one by one.
    std::size_t j = 0;
    for (; j + Block <= whole && found < most; j += Block) {
        // A busy field shows early that its difference will not pay: once
        // the words seen so far differ at well over the rate `most` allows,
        // the rest is not looked at.
        if ((j & 8191) == 0 && j && found > most * j / words + most * j / words / 4 + 1024)
            return most;
        std::uint64_t a[Block], b[Block], any = 0;
        std::memcpy(a, was.data() + j * 8, sizeof a);
        std::memcpy(b, now.data() + j * 8, sizeof b);
        for (std::size_t k = 0; k < Block; ++k)
            any |= a[k] ^ b[k];
        if (!any)
            continue;
        // Written at every word, counted only where it differs: no branch
        // to mispredict on a field of scattered changes. The buffers hold
        // Block words beyond `most` for the writes past the last counted.
        for (std::size_t k = 0; k < Block; ++k) {
            index[found] = static_cast<std::uint32_t>(j + k);
            word[found] = a[k];
            found += a[k] != b[k];
        }
    }
    found = std::min(found, most);
    for (; j < words && found < most; ++j) {
        const std::uint64_t w = WordAt(was, j);
        if (w != WordAt(now, j)) {
            index[found] = static_cast<std::uint32_t>(j);
            word[found++] = w;
        }
    }
    return found;
}

std::size_t TGenerationHistory::EntryBytes(const Entry &e)
{
    return sizeof(Entry) + e.Whole.capacity() + e.Index.capacity() * sizeof(std::uint32_t) +
           e.Word.capacity() * sizeof(std::uint64_t);
}

void TGenerationHistory::Push(const std::vector<std::uint8_t> &plane, std::int32_t generation)
{
    if (plane.size() != planeBytes_)
        Clear();
    // A plane beyond the cap would be copied only to be dropped at once:
    // a universe that large costs no copy a generation.
    if (plane.size() > maxBytes_) {
        Clear();
        return;
    }
    planeBytes_ = plane.size();
    Entry e;
    e.Generation = generation;
    // A small plane is kept whole: a copy of it costs a step less than
    // finding the words in which it differs, and the field's generations
    // are then worth more than the memory.
    if (!entries_.empty() && plane.size() > KeptWholeBytes) {
        // The newest kept generation becomes a difference from this one, or
        // stays whole where the difference would cost more.
        Entry &last = entries_.back();
        bytes_ -= EntryBytes(last);
        const std::size_t limit = plane.size() / (sizeof(std::uint32_t) + sizeof(std::uint64_t));
        const std::size_t found = Differences(last.Whole, plane, limit + 1);
        if (found <= limit) {
            // Its whole plane serves the new entry: the words that differ
            // are all that must be written to make it this plane.
            e.Whole = std::move(last.Whole);
            last.Whole = std::vector<std::uint8_t>();
            last.Index.assign(index_.begin(), index_.begin() + std::ptrdiff_t(found));
            last.Word.assign(word_.begin(), word_.begin() + std::ptrdiff_t(found));
            for (const std::uint32_t j : last.Index)
                StoreWord(e.Whole, j, WordAt(plane, j));
        }
        bytes_ += EntryBytes(last);
    }
    if (e.Whole.empty()) {
        if (spareWhole_.capacity() >= plane.size())
            e.Whole = std::move(spareWhole_);
        e.Whole.assign(plane.begin(), plane.end());
    }
    bytes_ += EntryBytes(e);
    entries_.push_back(std::move(e));
    Trim();
    // The gathering buffers of a large plane are not held between steps.
    if (planeBytes_ > maxBytes_ / 256) {
        index_ = std::vector<std::uint32_t>();
        word_ = std::vector<std::uint64_t>();
    }
}

bool TGenerationHistory::Pop(std::vector<std::uint8_t> &plane, std::int32_t &generation)
{
    if (entries_.empty())
        return false;
    Entry newest = std::move(entries_.back());
    entries_.pop_back();
    bytes_ -= EntryBytes(newest);
    plane = std::move(newest.Whole);
    generation = newest.Generation;
    if (!entries_.empty()) {
        // The one before is rebuilt from this plane and made whole.
        Entry &before = entries_.back();
        if (before.Whole.empty()) {
            bytes_ -= EntryBytes(before);
            before.Whole = plane;
            for (std::size_t k = 0; k < before.Index.size(); ++k)
                StoreWord(before.Whole, before.Index[k], before.Word[k]);
            before.Index = std::vector<std::uint32_t>();
            before.Word = std::vector<std::uint64_t>();
            bytes_ += EntryBytes(before);
        }
    }
    return true;
}

void TGenerationHistory::Clear()
{
    entries_.clear();
    spareWhole_ = std::vector<std::uint8_t>();
    index_ = std::vector<std::uint32_t>();
    word_ = std::vector<std::uint64_t>();
    bytes_ = 0;
    planeBytes_ = 0;
}

void TGenerationHistory::SetMaxBytes(std::size_t maxBytes)
{
    maxBytes_ = maxBytes;
    Trim();
}

void TGenerationHistory::Trim()
{
    while (bytes_ > maxBytes_ && !entries_.empty()) {
        bytes_ -= EntryBytes(entries_.front());
        // Kept for the next whole plane, outside the count of Bytes(): a
        // fresh allocation of a large plane costs its pages' first touch
        // at every step of a busy field.
        if (entries_.front().Whole.size() == planeBytes_)
            spareWhole_ = std::move(entries_.front().Whole);
        entries_.pop_front();
    }
}

} // namespace Life

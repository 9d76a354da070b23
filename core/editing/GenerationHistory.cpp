// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editing/GenerationHistory.h"

#include <algorithm>
#include <cstring>

namespace Life {

namespace {

std::uint64_t WordAt(const std::vector<std::uint8_t> &plane, std::size_t word)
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

void StoreWord(std::vector<std::uint8_t> &plane, std::size_t word, std::uint64_t w)
{
    const std::size_t at = word * 8;
    std::memcpy(plane.data() + at, &w, std::min<std::size_t>(8, plane.size() - at));
}

} // namespace

std::size_t TGenerationHistory::EntryBytes(const Entry &e)
{
    return sizeof(Entry) + e.Whole.capacity() + e.Index.capacity() * sizeof(std::uint32_t) +
           e.Word.capacity() * sizeof(std::uint64_t);
}

void TGenerationHistory::Push(const std::vector<std::uint8_t> &plane, std::int32_t generation)
{
    if (plane.size() != planeBytes_)
        Clear();
    planeBytes_ = plane.size();
    Entry e;
    e.Generation = generation;
    if (!entries_.empty()) {
        // The newest kept generation becomes a difference from this one, or
        // stays whole where the difference would cost more.
        Entry &last = entries_.back();
        bytes_ -= EntryBytes(last);
        const std::size_t words = (plane.size() + 7) / 8;
        std::vector<std::uint32_t> index;
        std::vector<std::uint64_t> word;
        const std::size_t limit = plane.size() / (sizeof(std::uint32_t) + sizeof(std::uint64_t));
        // Blocks of eight words that are equal, most of a field, are passed
        // over in one comparison.
        constexpr std::size_t Block = 8;
        for (std::size_t i = 0; i < words && index.size() <= limit; i += Block) {
            const std::size_t at = i * 8;
            if (at + Block * 8 <= plane.size() && std::memcmp(last.Whole.data() + at, plane.data() + at, Block * 8) == 0)
                continue;
            for (std::size_t j = i; j < std::min(words, i + Block); ++j) {
                const std::uint64_t w = WordAt(last.Whole, j);
                if (w != WordAt(plane, j)) {
                    index.push_back(static_cast<std::uint32_t>(j));
                    word.push_back(w);
                }
            }
        }
        if (index.size() <= limit) {
            // Its whole plane's memory serves the new entry.
            e.Whole = std::move(last.Whole);
            last.Whole = std::vector<std::uint8_t>();
            last.Index = std::move(index);
            last.Word = std::move(word);
            last.Index.shrink_to_fit();
            last.Word.shrink_to_fit();
        }
        bytes_ += EntryBytes(last);
    }
    e.Whole.assign(plane.begin(), plane.end());
    bytes_ += EntryBytes(e);
    entries_.push_back(std::move(e));
    Trim();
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
        entries_.pop_front();
    }
}

} // namespace Life

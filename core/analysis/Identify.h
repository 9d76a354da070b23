// SPDX-License-Identifier: GPL-3.0-or-later
// What a pattern is: still life, oscillator, spaceship, or none of these
// within a number of generations. The pattern is evolved on a copy that the
// caller owns and steps (a field object of its own), so the field on the
// screen never changes. Plain C++ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Life {

class TStateField;

// The copy being evolved: the hook through which the identification steps
// it and reads its plane (the engine's packed layout, margins included).
class TIdentifySubject
{
public:
    virtual ~TIdentifySubject() = default;
    virtual void Step() = 0;
    virtual const std::uint8_t *Plane() const = 0;
    virtual std::size_t PlaneBytes() const = 0;
    virtual std::int64_t Cols() const = 0;
    virtual std::int64_t Rows() const = 0;
    // A field of more than two states, read by its cells instead of a
    // plane: a pattern repeats when every cell has its state again, and the
    // population counts the cells of any state above 0.
    virtual const TStateField *States() const { return nullptr; }
    // Opposite edges are neighbours: a displacement is known only modulo
    // the field's sides.
    virtual bool Wraps() const { return false; }
};

enum class TPatternKind {
    Empty,       // nothing lives to begin with
    Dies,        // every cell is dead after Generations generations
    StillLife,
    Oscillator,
    Spaceship,
    NoPeriod,    // no repeat within the generations searched, or before the
                 // pattern reached the margin (LeftField), beyond which the
                 // field's edge and not the pattern decides what follows
    Cancelled,
};

struct TIdentifyResult {
    TPatternKind Kind = TPatternKind::NoPeriod;
    int Period = 0;
    // Displacement per period; right and down are positive.
    std::int64_t Dx = 0, Dy = 0;
    // Generations computed: until the field was empty (Dies), until the
    // repeat was seen, until a cell first lived beyond the visible field, or
    // all of them (NoPeriod).
    int Generations = 0;
    bool LeftField = false;
    // Generations before the periodic part begins (0: the pattern as given
    // already repeats).
    int SettlesAfter = 0;
    // Over one period of the periodic part: cells changing per generation on
    // average, and the smallest and largest population.
    double Heat = 0;
    std::uint64_t MinPopulation = 0, MaxPopulation = 0;
};

inline constexpr int IdentifyGenerationLimit = 4000;

// Called every few generations with the generations computed so far; false
// cancels.
using TIdentifyProgress = std::function<bool(int generations)>;

TIdentifyResult IdentifyPattern(TIdentifySubject &subject, int maxGenerations = IdentifyGenerationLimit,
                                const TIdentifyProgress &progress = {});

// A spaceship's speed in the usual notation, with its direction:
// "c/4 diagonal", "c/2 orthogonal", "2c/5 orthogonal", "(2,1)c/6 knightship",
// "(3,1)c/10 oblique" (Russian: "c/4 по диагонали", ...). Orthogonal and
// diagonal speeds are reduced, as 2 cells in 4 generations is c/2; oblique
// ones keep their displacement.
std::string SpaceshipSpeedText(int period, std::int64_t dx, std::int64_t dy, bool english = true);

// The finding in words, in UTF-8, for the pattern info window.
std::string IdentifyResultText(const TIdentifyResult &result, bool english);

// 4000 as "4,000" (English) or "4 000" (Russian).
std::string GroupedNumber(std::int64_t n, bool english);

} // namespace Life

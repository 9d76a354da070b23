// SPDX-License-Identifier: GPL-3.0-or-later
// One generation under any rule of the 3 x 3 neighbourhood (HenselRule), on
// the planes' layout: one bit per cell, bit (row + 7) * (cols + 16) + col + 1,
// so that the neighbours of bit k are bits k +- 1, k +- W and k +- W +- 1
// (W = cols + 16). Like the totalistic kernels it works on whole words of 64
// cells: the rule is turned once into a reduced decision diagram over the
// nine cells of the neighbourhood, and the diagram is evaluated as bit-sliced
// AND / OR / multiplexer operations on shifted copies of the plane.
//
// The step engine calls HenselWords for runs of tiles; the row range form
// serves tests and benchmarks. Plain C++ only.
#pragma once

#include "core/engine/HenselRule.h"

#include <cstdint>
#include <vector>

namespace Life {

// A rule compiled for the word-parallel step.
class HenselLogic
{
public:
    explicit HenselLogic(const HenselRule &rule);

    // Node k's value: op on the input `var` and the earlier nodes lo and hi
    // (or the constants Zero, One).
    enum Op : std::uint8_t { Var, NotVar, And, AndNot, Or, OrNot, Mux };
    struct Node {
        Op op;
        std::uint8_t var;       // neighbourhood bit, 0..8 (HenselRule's numbering)
        std::uint16_t lo, hi;   // node numbers: what the result is when var is 0 / 1
    };
    const std::vector<Node> &Nodes() const { return nodes_; }
    // Set when the rule's next state is the same everywhere; Nodes() is then empty.
    int Constant() const { return constant_; }
    const HenselRule &Rule() const { return rule_; }

private:
    HenselRule rule_;
    std::vector<Node> nodes_;
    int constant_ = -1;
};

// Computes rows firstRow..lastRow (within -4 .. rows+7) of the next
// generation: the cells of columns -4 .. cols+7 of those rows, the four bits
// after each row's column cols+7 (before the next row's -4) cleared,
// everything outside that run of bits left as it was. Cells outside the computed region
// are read as they are (the engine keeps them dead). `plane` and `next` are
// PlaneBytesForField(cols, rows) bytes.
void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselLogic &logic,
                int firstRow, int lastRow);
void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselLogic &logic);
// The next state of words w0 .. w0 + count - 1 of a plane of `bytes` bytes
// whose lines are lineBits long (cols + 16), every cell of those words
// computed and nothing masked; what lies outside the plane is read as dead.
// `out` receives at least count words. The step engine's tiles use it.
void HenselWords(const std::uint8_t *plane, std::int64_t bytes, std::ptrdiff_t lineBits, const HenselLogic &logic,
                 std::int64_t w0, std::int64_t count, std::vector<std::uint64_t> &out);
// Compiles the rule on every call: for tests and single steps.
void StepHensel(const std::uint8_t *plane, std::uint8_t *next, int cols, int rows, const HenselRule &rule);

} // namespace Life

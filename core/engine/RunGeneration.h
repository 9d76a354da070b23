// SPDX-License-Identifier: GPL-3.0-or-later
// What one generation of the run (TLifeField::RunGeneration) comes to, and
// the orders its steps are taken in: the clean-up, the computation, the two
// end tests, the commit and the counter, in one place for the running
// evolution, Next, the go-to-generation loop and jorlife-run. Each caller
// adds only what is its own: painting, messages, progress.
#pragma once

namespace Life {

// What one generation came to.
enum class GenerationEnd {
    Running,  // the computed generation is current and counted
    Died,     // no live cell was left: nothing committed, nothing counted
    Static,   // the computed generation equals the current one: it is dropped
              // (NextPlane stays zero), nothing committed, nothing counted
};

// The order of the steps. The running evolution computes before it tests
// the generation on the screen for life; Next tests first. The go-to loop
// cleans up after each generation instead of before, so its first
// generation is computed without a clean-up before it.
enum class GenerationOrder {
    Timer,      // DropOffFieldCells, ComputeNextPlane, PlaneEmpty, PlanesEqual, commit
    Next,       // DropOffFieldCells, PlaneEmpty, ComputeNextPlane, PlanesEqual, commit
    NoDropOff,  // PlaneEmpty, ComputeNextPlane, PlanesEqual, commit
};

} // namespace Life

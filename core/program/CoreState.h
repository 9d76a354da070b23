// The whole Qt-free state of the program put back as at start, in one call:
// the engine (with the step's own copy of the planes), the display, editing
// and the settings record. The desktop program's ResetProgramState adds the
// windows' share; tests of the core start from this.
#pragma once

namespace Life {

void ResetCoreState();

} // namespace Life

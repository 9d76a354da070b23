// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel on plain 64-bit words, for any CPU.
#include "core/engine/StepKernelImpl.h"

namespace Life::StepKernels {

void RunPortable(const Job &job)
{
    RunJob<1>(job);
}

} // namespace Life::StepKernels

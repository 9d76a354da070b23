// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel on 256-bit vectors.
#define JORLIFE_KERNEL_TARGET "avx2"
#define JORLIFE_KERNEL_FUNCTION RunAvx2
#define JORLIFE_KERNEL_LANES 4
#include "core/engine/StepKernelVariant.h"

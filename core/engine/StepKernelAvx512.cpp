// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel on 512-bit vectors.
#define JORLIFE_KERNEL_TARGET "avx512f"
#define JORLIFE_KERNEL_FUNCTION RunAvx512
#define JORLIFE_KERNEL_LANES 8
#include "core/engine/StepKernelVariant.h"

// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel on 128-bit vectors.
#define JORLIFE_KERNEL_TARGET "sse2"
#define JORLIFE_KERNEL_FUNCTION RunSse2
#define JORLIFE_KERNEL_LANES 2
#include "core/engine/StepKernelVariant.h"

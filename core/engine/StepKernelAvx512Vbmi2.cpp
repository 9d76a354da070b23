// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel on 512-bit vectors with the double-width shifts of AVX-512
// VBMI2, which fetch a shifted neighbour row in one instruction.
#define JORLIFE_KERNEL_TARGET "avx512f,avx512vbmi2"
#define JORLIFE_KERNEL_FUNCTION RunAvx512Vbmi2
#define JORLIFE_KERNEL_LANES 8
#define JORLIFE_KERNEL_FUNNEL_SHIFT 1
#include "core/engine/StepKernelVariant.h"

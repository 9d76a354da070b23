// SPDX-License-Identifier: GPL-3.0-or-later
// One vector width of the kernel, compiled for its instruction set whatever
// the rest of the build targets; the dispatcher runs it only when the CPU
// reports that set. A variant's source defines, before including this:
//   JORLIFE_KERNEL_TARGET    the target string, e.g. "avx2"
//   JORLIFE_KERNEL_FUNCTION  the entry point declared in StepKernel.h
//   JORLIFE_KERNEL_LANES     64-bit words per vector
// and optionally JORLIFE_KERNEL_FUNNEL_SHIFT (AVX-512 VBMI2 only).
#include "core/engine/StepKernel.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#if defined(JORLIFE_KERNEL_FUNNEL_SHIFT)
#include <immintrin.h>
#endif

#define JORLIFE_KERNEL_PRAGMA(text) _Pragma(#text)
#define JORLIFE_KERNEL_GCC_TARGET(t) JORLIFE_KERNEL_PRAGMA(GCC target(t))
#define JORLIFE_KERNEL_CLANG_TARGET(t) \
    JORLIFE_KERNEL_PRAGMA(clang attribute push(__attribute__((target(t))), apply_to = function))

#if defined(__clang__)
JORLIFE_KERNEL_CLANG_TARGET(JORLIFE_KERNEL_TARGET)
#else
#pragma GCC push_options
JORLIFE_KERNEL_GCC_TARGET(JORLIFE_KERNEL_TARGET)
#endif

#include "core/engine/StepKernelImpl.h"

namespace Life::StepKernels {

void JORLIFE_KERNEL_FUNCTION(const Job &job)
{
    RunJob<JORLIFE_KERNEL_LANES>(job);
}

} // namespace Life::StepKernels

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

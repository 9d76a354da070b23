// The kernel on 512-bit vectors with the double-width shifts of AVX-512
// VBMI2, which fetch a shifted neighbour row in one instruction; it runs
// only when the CPU reports both AVX-512F and VBMI2.
#include "engine/core/StepKernel.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512vbmi2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vbmi2")
#endif

#define JORLIFE_KERNEL_FUNNEL_SHIFT 1
#include "engine/core/StepKernelImpl.h"

namespace Life::StepKernels {

void RunAvx512Vbmi2(const Job &job)
{
    RunJob<8>(job);
}

} // namespace Life::StepKernels

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

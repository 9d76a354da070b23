// The kernel on 512-bit vectors, compiled for avx512f whatever the rest of
// the build targets; it runs only when the CPU reports avx512f.
#include "engine/core/StepKernel.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

#include "engine/core/StepKernelImpl.h"

namespace Life::StepKernels {

void RunAvx512(const Job &job)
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

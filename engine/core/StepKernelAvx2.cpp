// The kernel on 256-bit vectors, compiled for avx2 whatever the rest of
// the build targets; it runs only when the CPU reports avx2.
#include "engine/core/StepKernel.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "engine/core/StepKernelImpl.h"

namespace Life::StepKernels {

void RunAvx2(const Job &job)
{
    RunJob<4>(job);
}

} // namespace Life::StepKernels

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

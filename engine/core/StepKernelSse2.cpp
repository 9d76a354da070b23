// The kernel on 128-bit vectors, compiled for sse2 whatever the rest of
// the build targets; it runs only when the CPU reports sse2.
#include "engine/core/StepKernel.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("sse2")
#endif

#include "engine/core/StepKernelImpl.h"

namespace Life::StepKernels {

void RunSse2(const Job &job)
{
    RunJob<2>(job);
}

} // namespace Life::StepKernels

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the kernel when the program starts: the widest vectors the CPU
// offers, so one binary runs on any x86-64 and elsewhere on plain words.
#include "core/engine/StepKernel.h"

namespace Life::StepKernels {

namespace {

std::vector<KernelInfo> DetectKernels()
{
    std::vector<KernelInfo> kernels{{Isa::Portable, "portable", &RunPortable}};
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    kernels.push_back({Isa::Sse2, "sse2", &RunSse2});
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back({Isa::Avx2, "avx2", &RunAvx2});
    if (__builtin_cpu_supports("avx512f"))
        kernels.push_back({Isa::Avx512, "avx512", &RunAvx512});
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vbmi2"))
        kernels.push_back({Isa::Avx512Vbmi2, "avx512vbmi2", &RunAvx512Vbmi2});
#endif
    return kernels;
}

const std::vector<KernelInfo> &Kernels()
{
    static const std::vector<KernelInfo> kernels = DetectKernels();
    return kernels;
}

} // namespace

std::vector<KernelInfo> AvailableKernels()
{
    return Kernels();
}

const KernelInfo &WidestKernel()
{
    return Kernels().back();
}

const KernelInfo *FindKernel(const std::string &name)
{
    for (const KernelInfo &k : Kernels())
        if (name == k.name)
            return &k;
    return nullptr;
}

} // namespace Life::StepKernels

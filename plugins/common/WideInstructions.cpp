#include "WideInstructions.h"

#if VARNO_WIDE_LOOPS
#include <cpuid.h>

namespace {

// The XSAVE state components the system must save for AVX-512 code: SSE,
// AVX, the mask registers and both halves of the 512-bit registers.
constexpr unsigned kAvx512State = 0x02 | 0x04 | 0x20 | 0x40 | 0x80;

bool Bit(unsigned word, unsigned bit) {
    return (word >> bit & 1) != 0;
}

bool ProcessorHasWideInstructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool popcnt = Bit(ecx, 23), osxsave = Bit(ecx, 27);
    if (!popcnt || !osxsave || __get_cpuid_max(0, nullptr) < 7)
        return false;
    // XGETBV 0: which register state the system saves.
    unsigned xcr0 = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & kAvx512State) != kAvx512State)
        return false;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    const bool avx512f = Bit(ebx, 16), bmi2 = Bit(ebx, 8), avx512bw = Bit(ebx, 30);
    const bool avx512vbmi = Bit(ecx, 1), avx512vbmi2 = Bit(ecx, 6);
    return avx512f && bmi2 && avx512bw && avx512vbmi && avx512vbmi2;
}

} // namespace

bool WideInstructionsAvailable() {
    static const bool available = ProcessorHasWideInstructions();
    return available;
}

#else

bool WideInstructionsAvailable() {
    return false;
}

#endif

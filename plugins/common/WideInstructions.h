// The processor instructions of the converters' wide loops, which take 64
// bytes at a time: AVX-512 with its byte, byte-permute and compress
// instructions (BW, VBMI, VBMI2), BMI2 and POPCNT, in the 64-bit build.
// Only functions marked VARNO_WIDE_TARGET use them, and only after
// WideInstructionsAvailable said yes: the rest of a plug-in runs on any
// processor.
#pragma once

#if defined(__x86_64__)
#define VARNO_WIDE_LOOPS 1
#define VARNO_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")))
#else
#define VARNO_WIDE_LOOPS 0
#define VARNO_WIDE_TARGET
#endif

// True when this build has wide loops and this processor and system run
// them: the processor has the instructions and the system saves the
// AVX-512 registers.
bool WideInstructionsAvailable();

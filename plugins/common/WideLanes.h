// Small steps the wide loops share (WideInstructions.h): lanes and bytes
// counted from the front, bytes widened to lanes, and lanes taken from the
// middle of two vectors.
#pragma once

#include "WideInstructions.h"

#if VARNO_WIDE_LOOPS
#include <immintrin.h>

// The first count of sixteen lanes (0 to 16).
inline __mmask16 FirstLanes(int count) {
    return count >= 16 ? 0xFFFF : count <= 0 ? 0 : static_cast<__mmask16>((1u << count) - 1);
}

// The first count of 64 bytes (0 to 64).
inline __mmask64 FirstBytes(unsigned count) {
    return count >= 64 ? ~0ull : (1ull << count) - 1;
}

// The kQuarter-th sixteen bytes of v, each widened to a lane of 32 bits.
template <int kQuarter> VARNO_WIDE_TARGET inline __m512i WidenQuarter(__m512i v) {
    const __m512i byteOfLane = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm512_maskz_permutexvar_epi8(0x1111111111111111ull,
                                         _mm512_add_epi32(byteOfLane, _mm512_set1_epi32(16 * kQuarter)), v);
}

// Sixteen lanes from lane number first (0 to 16) on of low followed by high.
VARNO_WIDE_TARGET inline __m512i SixteenLanesFrom(__m512i low, __m512i high, int first) {
    const __m512i lane = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm512_permutex2var_epi32(low, _mm512_add_epi32(lane, _mm512_set1_epi32(first)), high);
}

#endif

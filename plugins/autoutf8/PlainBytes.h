// Quick looks at runs of bytes for AutoToUtf8: whether a piece holds a NUL
// byte, and how many of its first bytes are plain ASCII. Sixteen bytes at a
// time with SSE2, as AsciiRun.h copies.
#pragma once

#include "AsciiRun.h"

#include <cstddef>
#include <cstring>

inline bool ContainsNul(const unsigned char* in, std::size_t size) {
    std::size_t at = 0;
#if VARNO_ASCII_RUN_SSE2
    const __m128i zero = _mm_setzero_si128();
    for (; size - at >= 64; at += 64) {
        const __m128i* chunks = reinterpret_cast<const __m128i*>(in + at);
        const __m128i least =
            _mm_min_epu8(_mm_min_epu8(_mm_loadu_si128(chunks), _mm_loadu_si128(chunks + 1)),
                         _mm_min_epu8(_mm_loadu_si128(chunks + 2), _mm_loadu_si128(chunks + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0)
            return true;
    }
#endif
    return std::memchr(in + at, 0, size - at) != nullptr;
}

// The count of bytes at the start of [in, in + size) below 0x80 that are
// none of ESC, SO and SI where withShifts is set.
inline std::size_t PlainAsciiPrefix(const unsigned char* in, std::size_t size, bool withShifts) {
    std::size_t at = 0;
#if VARNO_ASCII_RUN_SSE2
    const __m128i escape = _mm_set1_epi8(0x1B), shiftOut = _mm_set1_epi8(0x0E), shiftIn = _mm_set1_epi8(0x0F);
    for (; size - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(chunk));
        if (withShifts)
            stops |= static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, escape),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, shiftOut), _mm_cmpeq_epi8(chunk, shiftIn)))));
        if (stops != 0)
            return at + static_cast<unsigned>(__builtin_ctz(stops));
    }
#endif
    for (; at < size; ++at) {
        const unsigned char byte = in[at];
        if (byte >= 0x80 || (withShifts && (byte == 0x1B || byte == 0x0E || byte == 0x0F)))
            break;
    }
    return at;
}

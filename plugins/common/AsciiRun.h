// The copy that text converters make of the bytes below 0x80, which most
// texts are mostly made of and which stand for themselves in every
// encoding the converters read or write: sixteen bytes at a time with
// SSE2 (which every x86 processor of a supported Windows has), eight at a
// time without.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(VARNO_NO_SSE2)
#include <emmintrin.h>
#define VARNO_ASCII_RUN_SSE2 1
#else
#define VARNO_ASCII_RUN_SSE2 0
#endif

// Copies the bytes below 0x80 at the start of [in, end) to out and returns
// how many there are; with kStopAtNul, the bytes from 0x01 to 0x7F (for a
// converter that takes a NUL byte for no text). Bytes after the run may be
// stored too: out must have room for end - in bytes.
template <bool kStopAtNul = false>
inline std::size_t CopyAsciiRun(const unsigned char* in, const unsigned char* end, unsigned char* out) {
    const unsigned char* const begin = in;
#if VARNO_ASCII_RUN_SSE2
    while (end - in >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(chunk));
        if (kStopAtNul)
            stops |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())));
        if (stops != 0)
            return static_cast<std::size_t>(in - begin) + static_cast<unsigned>(__builtin_ctz(stops));
        in += 16;
        out += 16;
    }
#else
    const std::uint64_t kHighBits = 0x8080808080808080ull, kLowBits = 0x0101010101010101ull;
    while (end - in >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, in, 8);
        if ((eight & kHighBits) || (kStopAtNul && ((eight - kLowBits) & ~eight & kHighBits)))
            break;
        std::memcpy(out, &eight, 8);
        in += 8;
        out += 8;
    }
#endif
    while (in < end && *in < 0x80 && (!kStopAtNul || *in != 0))
        *out++ = *in++;
    return static_cast<std::size_t>(in - begin);
}

#include "LineEndLoops.h"

#include "StepResults.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <bool kToCrLf> int ConvertLineEndBytes(LineEndProgress& at, const unsigned char* end, bool final) {
    const unsigned char* in = at.in;
    unsigned char* out = at.out;
    bool afterCr = at.afterCr;
    int result = STEP_CONVERTED;
    for (; in < end; ++in) {
        const unsigned char byte = *in;
        if (byte == 0) {
            result = STEP_NOT_TEXT;
            break;
        }
        if (byte == '\r') {
            if (in + 1 == end && !final)
                break; // it waits for the next span: an LF may follow
            if (!kToCrLf && in + 1 < end && in[1] == '\n') {
                afterCr = true;
                continue; // dropped: the LF follows on its own
            }
        } else if (kToCrLf && byte == '\n' && !afterCr) {
            *out++ = '\r';
        }
        *out++ = byte;
        afterCr = byte == '\r';
    }
    at = {in, out, afterCr};
    return result;
}

template int ConvertLineEndBytes<false>(LineEndProgress& at, const unsigned char* end, bool final);
template int ConvertLineEndBytes<true>(LineEndProgress& at, const unsigned char* end, bool final);

#if defined(__SSE2__)

namespace {

constexpr std::size_t kChunk = 16;

unsigned Mask(__m128i chunk, char byte) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))));
}

bool HasNul(__m128i chunk) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())) != 0;
}

} // namespace

// Each block is stored whole; where it has one CR to drop (or one LF that
// needs a CR), the part behind it is stored again, one byte further back
// (or on). A block with more goes the way of a byte at a time. Both loads
// and stores may reach a block beyond the block taken: the loops stop
// while that is still in the span and in out's room.
template <> void ConvertLineEndChunks<false>(LineEndProgress& at, const unsigned char* end) {
    const unsigned char* in = at.in;
    unsigned char* out = at.out;
    while (static_cast<std::size_t>(end - in) > 2 * kChunk) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        if (HasNul(chunk))
            break;
        // A CR whose next byte, also the first of the next block, is LF.
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1));
        const unsigned drop = Mask(chunk, '\r') & Mask(next, '\n');
        if (drop & (drop - 1)) {
            LineEndProgress chunkAt = {in, out, false};
            ConvertLineEndBytes<false>(chunkAt, in + kChunk, false);
            in = chunkAt.in;
            out = chunkAt.out;
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        const unsigned at16 = static_cast<unsigned>(__builtin_ctz(drop | 1u << kChunk));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at16 + 1)));
        out += kChunk - (drop != 0);
        in += kChunk;
    }
    at = {in, out, false};
}

template <> void ConvertLineEndChunks<true>(LineEndProgress& at, const unsigned char* end) {
    const unsigned char* in = at.in;
    unsigned char* out = at.out;
    unsigned afterCr = at.afterCr ? 1u : 0u;
    while (static_cast<std::size_t>(end - in) > 2 * kChunk) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        if (HasNul(chunk))
            break;
        const unsigned cr = Mask(chunk, '\r');
        // An LF with no CR before it, in this block or at the end of the
        // one before.
        const unsigned insert = Mask(chunk, '\n') & ~(cr << 1 | afterCr);
        if (insert & (insert - 1)) {
            LineEndProgress chunkAt = {in, out, afterCr != 0};
            ConvertLineEndBytes<true>(chunkAt, in + kChunk, false);
            in = chunkAt.in;
            out = chunkAt.out;
            afterCr = chunkAt.afterCr ? 1u : 0u;
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        const unsigned at16 = static_cast<unsigned>(__builtin_ctz(insert | 1u << kChunk));
        out[at16] = '\r';
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at16 + 1),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at16)));
        out += kChunk + (insert != 0);
        in += kChunk;
        afterCr = cr >> (kChunk - 1);
    }
    at = {in, out, afterCr != 0};
}

#else

template <bool kToCrLf> void ConvertLineEndChunks(LineEndProgress&, const unsigned char*) {}
template void ConvertLineEndChunks<false>(LineEndProgress& at, const unsigned char* end);
template void ConvertLineEndChunks<true>(LineEndProgress& at, const unsigned char* end);

#endif

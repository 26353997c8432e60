#include "LineEndSpan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies the bytes at the start of [in, end) to out up to the first CR,
// NUL or, with kStopAtLf, LF, and returns how many it copied. Bytes after
// them may be stored too: out must have room for end - in bytes.
template <bool kStopAtLf>
std::size_t CopyUpToLineEnd(const unsigned char* in, const unsigned char* end, unsigned char* out) {
    const unsigned char* const begin = in;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
    while (end - in >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, nul));
        if (kStopAtLf)
            stops = _mm_or_si128(stops, _mm_cmpeq_epi8(chunk, lf));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0)
            return static_cast<std::size_t>(in - begin) + static_cast<unsigned>(__builtin_ctz(mask));
        in += 16;
        out += 16;
    }
#endif
    while (in < end && *in != '\r' && *in != 0 && !(kStopAtLf && *in == '\n'))
        *out++ = *in++;
    return static_cast<std::size_t>(in - begin);
}

template <bool kToCrLf>
int Convert(const unsigned char* in, const unsigned char* end, bool final, unsigned char* out,
            std::size_t* written, std::size_t* consumed) {
    const unsigned char* const begin = in;
    unsigned char* const outBegin = out;
    int result = STEP_CONVERTED;
    while (in < end) {
        const std::size_t run = CopyUpToLineEnd<kToCrLf>(in, end, out);
        in += run;
        out += run;
        if (in == end)
            break;
        if (*in == 0) {
            result = STEP_NOT_TEXT;
            break;
        }
        if (*in == '\r') {
            if (in + 1 == end) {
                if (final)
                    *out++ = *in++;
                break; // else it waits for the next span: an LF may follow
            }
            if (in[1] == '\n') {
                if (kToCrLf)
                    *out++ = '\r';
                *out++ = '\n';
                in += 2;
            } else {
                *out++ = *in++;
            }
            continue;
        }
        // An LF that no CR came before (spans begin after a byte that is not
        // CR, or with the CR the span before left).
        *out++ = '\r';
        *out++ = '\n';
        ++in;
    }
    *written = static_cast<std::size_t>(out - outBegin);
    *consumed = static_cast<std::size_t>(in - begin);
    return result;
}

} // namespace

int LineEndSpan::ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                             std::size_t* written, std::size_t* consumed) {
    if (m_lineEnd == LineEnd::CrLf)
        return Convert<true>(in, in + size, final, out, written, consumed);
    return Convert<false>(in, in + size, final, out, written, consumed);
}

#include "LineEndLoops.h"

#include "WideInstructions.h"

#if VARNO_WIDE_LOOPS

#include <immintrin.h>

namespace {

constexpr std::size_t kBlock = 64;

// Each block's bytes but the CRs before an LF, gathered (compress) and
// stored whole: the bytes beyond them are stored too and overwritten by the
// next block.
VARNO_WIDE_TARGET void ToLf(LineEndProgress& at, const unsigned char* end) {
    const unsigned char* in = at.in;
    unsigned char* out = at.out;
    const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
    while (static_cast<std::size_t>(end - in) > kBlock) {
        const __m512i block = _mm512_loadu_si512(in);
        if (_mm512_testn_epi8_mask(block, block) != 0)
            break; // a NUL byte
        const __m512i next = _mm512_loadu_si512(in + 1);
        const __mmask64 keep = ~(_mm512_cmpeq_epi8_mask(block, cr) & _mm512_cmpeq_epi8_mask(next, lf));
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep, block));
        out += _mm_popcnt_u64(keep);
        in += kBlock;
    }
    at = {in, out, false};
}

// Each half of a block spread (expand) over the slots of its output, with
// a CR in each slot before an LF that has none: at most twice as many
// bytes, one store for each half.
VARNO_WIDE_TARGET inline unsigned char* SpreadHalf(unsigned long long insert, __m512i half, __m512i cr,
                                                   unsigned char* out) {
    // Two slots for each byte, the first for a CR where one is put before
    // it; the slots of neither kind are squeezed out (pext), which leaves a
    // 1 where a byte of the half goes.
    const unsigned long long slots = 0xAAAAAAAAAAAAAAAAull | _pdep_u64(insert, 0x5555555555555555ull);
    const unsigned long long bytes = _pext_u64(0xAAAAAAAAAAAAAAAAull, slots);
    _mm512_storeu_si512(out, _mm512_mask_expand_epi8(cr, bytes, half));
    return out + kBlock / 2 + _mm_popcnt_u64(insert);
}

VARNO_WIDE_TARGET void ToCrLf(LineEndProgress& at, const unsigned char* end) {
    const unsigned char* in = at.in;
    unsigned char* out = at.out;
    unsigned long long afterCr = at.afterCr ? 1 : 0;
    const __m512i cr = _mm512_set1_epi8('\r'), lf = _mm512_set1_epi8('\n');
    while (static_cast<std::size_t>(end - in) > kBlock) {
        const __m512i block = _mm512_loadu_si512(in);
        if (_mm512_testn_epi8_mask(block, block) != 0)
            break; // a NUL byte
        const unsigned long long crs = _mm512_cmpeq_epi8_mask(block, cr);
        const unsigned long long insert = _mm512_cmpeq_epi8_mask(block, lf) & ~(crs << 1 | afterCr);
        out = SpreadHalf(insert & 0xFFFFFFFFull, block, cr, out);
        out = SpreadHalf(insert >> 32, _mm512_shuffle_i64x2(block, block, 0xEE), cr, out);
        in += kBlock;
        afterCr = crs >> (kBlock - 1);
    }
    at = {in, out, afterCr != 0};
}

} // namespace

void ConvertToLfWide(LineEndProgress& at, const unsigned char* end) {
    if (WideInstructionsAvailable())
        ToLf(at, end);
}

void ConvertToCrLfWide(LineEndProgress& at, const unsigned char* end) {
    if (WideInstructionsAvailable())
        ToCrLf(at, end);
}

#else

void ConvertToLfWide(LineEndProgress&, const unsigned char*) {}
void ConvertToCrLfWide(LineEndProgress&, const unsigned char*) {}

#endif

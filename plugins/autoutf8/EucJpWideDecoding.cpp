/*
 * Decodes EUC-JP a 512-bit block at a time when wide loops are compiled in. It stops at the first
 * block holding a NUL, a pair the table lacks, or too few bytes. Whatever it leaves is taken by
 * the plain loop in EucJpDecoding.cpp. Without wide loops it consumes nothing.
 */
#include "EucJpWideDecoding.h"

#include "WideInstructions.h"
#include "WidePairDecoding.h"

#include <cstdint>

#if VARNO_WIDE_LOOPS

namespace {

using namespace wide_pairs;

VARNO_WIDE_TARGET std::size_t DecodeBlocks(const Cp932Table::Entry* pairs, const unsigned char* in,
                                           const unsigned char* end, unsigned char*& outAt) {
    const unsigned char* const begin = in;
    unsigned char* out = outAt;
    // A block and the byte after it, the second byte of a pair at its end.
    while (end - in > kBlock) {
        const __m512i text = _mm512_loadu_si512(in);
        // The mask is nonzero when any byte is zero; the plain loop then reports the NUL.
        if (_mm512_testn_epi8_mask(text, text) != 0)
            break;
        // The top bit of each byte marks the bytes from 0x80 up.
        const std::uint64_t high = _mm512_movepi8_mask(text);
        if (high == 0) {
            _mm512_storeu_si512(out, text);
            in += kBlock;
            out += kBlock;
            continue;
        }
        const std::uint64_t pairStarts = PairStarts(high);
        BlockCharacters block;
        // A pair with no entry ends the wide loop, leaving the block untouched for the plain loop
        // to judge.
        if (!LookUpPairs(text, in, pairStarts, pairs, block))
            break;
        PackBlock(text, pairStarts, block, out);
        in += kBlock + (pairStarts >> 63);
    }
    outAt = out;
    return static_cast<std::size_t>(in - begin);
}

} // namespace

std::size_t DecodeEucJpBlocksWide(const Cp932Table::Entry* pairs, const unsigned char* in,
                                  const unsigned char* end, unsigned char*& out) {
    return DecodeBlocks(pairs, in, end, out);
}

#else

// Consumes nothing and leaves out as it was.
std::size_t DecodeEucJpBlocksWide(const Cp932Table::Entry*, const unsigned char*, const unsigned char*,
                                  unsigned char*&) {
    return 0;
}

#endif

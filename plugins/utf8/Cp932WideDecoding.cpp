/*
 * Decodes code page 932 to UTF-8 64 bytes at a time with 512-bit vector instructions where built
 * for them, else with DecodeCp932. A block whose bytes are all below 0x80 is copied whole.
 * Otherwise its lead bytes are found by range, and its pairs are looked up and packed by the
 * wide_pairs helpers. A block those cannot take goes through DecodeCp932, which also says where
 * decoding stops. Both template forms are instantiated here for the header's extern declarations.
 */
#include "Cp932WideDecoding.h"

#include "WideInstructions.h"
#include "WidePairDecoding.h"

#include <cstdint>

#if VARNO_WIDE_LOOPS
#include <immintrin.h>

namespace {

using namespace wide_pairs;

template <bool kNulIsNoText>
VARNO_WIDE_TARGET Cp932DecodeEnd DecodeWide(const Cp932Table& table, const unsigned char*& inAt,
                                            const unsigned char* end, unsigned char*& outAt) {
    const Cp932Table::Entry* const pairs = table.Pairs();
    const unsigned char* in = inAt;
    unsigned char* out = outAt;
    // A block and the byte after it, the second byte of a pair at its end.
    while (end - in > kBlock) {
        const __m512i text = _mm512_loadu_si512(in);
        const __mmask64 high = _mm512_movepi8_mask(text);
        // testn sets a mask bit for each zero byte.
        const bool nul = kNulIsNoText && _mm512_testn_epi8_mask(text, text) != 0;
        if (high == 0 && !nul) {
            _mm512_storeu_si512(out, text);
            in += kBlock;
            out += kBlock;
            continue;
        }
        // Subtracting a range's start and comparing unsigned tests the range in one step:
        // 0x81..0x9F spans 0x1F values, 0xE0..0xFC spans 0x1D.
        const __mmask64 lead = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(text, _mm512_set1_epi8(char(0x81))),
                                                      _mm512_set1_epi8(0x1F)) |
                               _mm512_cmplt_epu8_mask(_mm512_sub_epi8(text, _mm512_set1_epi8(char(0xE0))),
                                                      _mm512_set1_epi8(0x1D));
        const std::uint64_t pairStarts = PairStarts(lead);
        const std::uint64_t secondBytes = pairStarts << 1;
        // The block ends behind the second byte of a pair begun on its last byte.
        const unsigned char* const blockEnd = in + kBlock + (pairStarts >> 63);
        // A byte at or above 0x80 that is part of no pair cannot be taken by the lookup.
        const bool ownHigh = (high & ~(pairStarts | secondBytes)) != 0;
        BlockCharacters block;
        if (ownHigh || nul || !LookUpPairs(text, in, pairStarts, pairs, block)) {
            // The block one character at a time, which says where it stops.
            const Cp932DecodeEnd how = DecodeCp932<kNulIsNoText>(table, true, in, blockEnd, out);
            if (how != Cp932DecodeEnd::Done) {
                inAt = in;
                outAt = out;
                return how;
            }
            continue;
        }
        PackBlock(text, pairStarts, block, out);
        in = blockEnd;
    }
    inAt = in;
    outAt = out;
    // The tail, 64 bytes at most, always goes one character at a time.
    return DecodeCp932<kNulIsNoText>(table, true, inAt, end, outAt);
}

} // namespace

template <bool kNulIsNoText>
Cp932DecodeEnd DecodeCp932Wide(const Cp932Table& table, const unsigned char*& inAt, const unsigned char* end,
                               unsigned char*& outAt) {
    return DecodeWide<kNulIsNoText>(table, inAt, end, outAt);
}

#else

template <bool kNulIsNoText>
Cp932DecodeEnd DecodeCp932Wide(const Cp932Table& table, const unsigned char*& inAt, const unsigned char* end,
                               unsigned char*& outAt) {
    // Without the wide loops, each call asks the table whether ASCII stands for itself.
    return DecodeCp932<kNulIsNoText>(table, table.AsciiIsItself(), inAt, end, outAt);
}

#endif

bool Cp932WideDecodingSuits(const Cp932Table& table) {
    // The wide loop finds lead bytes by range and copies ASCII without the table, so all three
    // conditions must hold.
    return WideInstructionsAvailable() && table.AsciiIsItself() && table.HasCodePageLeadBytes();
}

template Cp932DecodeEnd DecodeCp932Wide<false>(const Cp932Table&, const unsigned char*&, const unsigned char*,
                                               unsigned char*&);
template Cp932DecodeEnd DecodeCp932Wide<true>(const Cp932Table&, const unsigned char*&, const unsigned char*,
                                              unsigned char*&);

#include "Utf8ToCp932Wide.h"

#include "WideInstructions.h"
#include "WideLanes.h"

#include <cstdint>

bool Utf8ToCp932WideSuits(const Cp932EncodeTable& table) {
    return WideInstructionsAvailable() && table.AsciiIsItself();
}

#if VARNO_WIDE_LOOPS

namespace {

// The characters beyond ASCII of a block, by their bytes gathered to the
// front of three vectors.
struct WideCharacters {
    __m512i firsts, seconds, thirds;
    int count;
};

// The codes of sixteen of them from number kQuarter * 16 on; *none gets a
// bit for each that has no code.
template <int kQuarter>
VARNO_WIDE_TARGET inline __m512i CodesOf(const WideCharacters& characters,
                                         const Cp932EncodeTable::Code* codes, __mmask16* none) {
    const __m512i low6 = _mm512_set1_epi32(0x3F);
    const __m512i first = WidenQuarter<kQuarter>(characters.firsts);
    const __m512i second = _mm512_and_si512(WidenQuarter<kQuarter>(characters.seconds), low6);
    const __m512i third = _mm512_and_si512(WidenQuarter<kQuarter>(characters.thirds), low6);
    const __m512i ofTwo =
        _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(first, _mm512_set1_epi32(0x1F)), 6), second);
    const __m512i ofThree = _mm512_or_si512(
        _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(first, _mm512_set1_epi32(0x0F)), 12),
                        _mm512_slli_epi32(second, 6)),
        third);
    const __mmask16 three = _mm512_cmpge_epu32_mask(first, _mm512_set1_epi32(0xE0));
    const __m512i character = _mm512_mask_mov_epi32(ofTwo, three, ofThree);
    const __mmask16 lanes = FirstLanes(characters.count - 16 * kQuarter);
    // Four bytes read for each code of two: the table has a code of room
    // behind its last.
    const __m512i found =
        _mm512_and_si512(_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, character, codes, 2),
                         _mm512_set1_epi32(0xFFFF));
    *none |= _mm512_mask_testn_epi32_mask(lanes, found, found);
    return found;
}

// All characters of a block, by their first bytes gathered to the front.
struct BlockCharacters {
    __m512i firsts;
    std::uint64_t wide; // bit n: character n is beyond ASCII
    int count;
    __m512i wideCodes[2];
};

// Sixteen characters from number kGroup * 16 on: ASCII as it is, the
// others' codes in order from wideCodes[used] on; their bytes packed to out.
template <int kGroup>
VARNO_WIDE_TARGET __attribute__((always_inline)) inline void PackGroup(const BlockCharacters& block,
                                                                       int& used, unsigned char*& out) {
    const __m512i ascii = WidenQuarter<kGroup>(block.firsts);
    const __mmask16 wideLanes = static_cast<__mmask16>(block.wide >> (16 * kGroup));
    const __m512i nextCodes = SixteenLanesFrom(block.wideCodes[0], block.wideCodes[1], used);
    const __m512i codes = _mm512_mask_expand_epi32(ascii, wideLanes, nextCodes);
    used += _mm_popcnt_u32(wideLanes);
    // A pair goes lead byte first; a single byte is the code's low byte.
    const __mmask16 pairs = _mm512_cmpge_epu32_mask(codes, _mm512_set1_epi32(0x8000));
    const __m512i swapped = _mm512_or_si512(
        _mm512_srli_epi32(codes, 8), _mm512_slli_epi32(_mm512_and_si512(codes, _mm512_set1_epi32(0xFF)), 8));
    const __m512i bytes =
        _mm512_mask_mov_epi32(_mm512_and_si512(codes, _mm512_set1_epi32(0xFF)), pairs, swapped);
    const __m512i keep = _mm512_maskz_mov_epi32(
        FirstLanes(block.count - 16 * kGroup),
        _mm512_mask_mov_epi32(_mm512_set1_epi32(0xFF), pairs, _mm512_set1_epi32(0xFFFF)));
    const __mmask64 keepBytes = _mm512_test_epi8_mask(keep, keep);
    const unsigned count = static_cast<unsigned>(_mm_popcnt_u64(keepBytes));
    _mm512_mask_storeu_epi8(out, FirstBytes(count), _mm512_maskz_compress_epi8(keepBytes, bytes));
    out += count;
}

VARNO_WIDE_TARGET void ConvertBlocks(const Cp932EncodeTable::Code* codes, const unsigned char*& inAt,
                                     const unsigned char* end, unsigned char*& outAt) {
    const unsigned char* in = inAt;
    unsigned char* out = outAt;
    while (static_cast<std::size_t>(end - in) >= kUtf8WideBlockReach) {
        const Utf8WideBlock block = ReadUtf8WideBlock<false>(in);
        if (!block.strict || block.longest != 0)
            break;
        if (block.ascii == ~0ull) {
            _mm512_storeu_si512(out, block.text);
            in += 64;
            out += 64;
            continue;
        }
        const std::uint64_t wideStarts = block.starts & ~block.ascii;
        WideCharacters wide;
        wide.firsts = _mm512_maskz_compress_epi8(wideStarts, block.text);
        wide.seconds = _mm512_maskz_compress_epi8(wideStarts, _mm512_loadu_si512(in + 1));
        wide.thirds = _mm512_maskz_compress_epi8(wideStarts, _mm512_loadu_si512(in + 2));
        wide.count = static_cast<int>(_mm_popcnt_u64(wideStarts));
        __mmask16 none = 0;
        BlockCharacters characters;
        characters.wideCodes[0] = CodesOf<0>(wide, codes, &none);
        characters.wideCodes[1] = wide.count > 16 ? CodesOf<1>(wide, codes, &none) : _mm512_setzero_si512();
        if (none != 0)
            break;
        characters.firsts = _mm512_maskz_compress_epi8(block.starts, block.text);
        characters.wide = _pext_u64(~block.ascii, block.starts);
        characters.count = static_cast<int>(_mm_popcnt_u64(block.starts));
        int used = 0;
        PackGroup<0>(characters, used, out);
        if (characters.count > 16)
            PackGroup<1>(characters, used, out);
        if (characters.count > 32)
            PackGroup<2>(characters, used, out);
        if (characters.count > 48)
            PackGroup<3>(characters, used, out);
        in += 64 + block.overhang;
    }
    inAt = in;
    outAt = out;
}

} // namespace

void ConvertUtf8ToCp932Wide(const Cp932EncodeTable& table, const unsigned char*& in, const unsigned char* end,
                            unsigned char*& out) {
    ConvertBlocks(table.Codes(), in, end, out);
}

#else

void ConvertUtf8ToCp932Wide(const Cp932EncodeTable&, const unsigned char*&, const unsigned char*,
                            unsigned char*&) {}

#endif

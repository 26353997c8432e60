// The steps that the wide loops decoding a text of single bytes and pairs
// through a table of Cp932Table entries share (WideInstructions.h): code
// page 932 (Cp932WideDecoding.h) and EUC-JP (AutoUtf8Dll's
// EucJpWideDecoding.h). Each block of 64 bytes starts at a character's
// first byte; its pairs are found from the bytes that may start one, looked
// up sixteen at a time (gather), and every character's UTF-8 bytes are
// packed behind each other and stored.
#pragma once

#include "Cp932Table.h"
#include "WideInstructions.h"
#include "WideLanes.h"

#include <cstddef>
#include <cstdint>

#if VARNO_WIDE_LOOPS
#include <immintrin.h>

namespace wide_pairs {

constexpr std::ptrdiff_t kBlock = 64;

// Of the bytes that may start a pair (lead), those that do: in each run of
// such bytes, the first and every other one after it. Adding a run's lowest
// bit where the run starts at an even position carries through the run and
// clears it, which tells the runs starting at even positions from those at
// odd ones.
inline std::uint64_t PairStarts(std::uint64_t lead) {
    const std::uint64_t kEven = 0x5555555555555555ull;
    const std::uint64_t runStarts = lead & ~(lead << 1);
    const std::uint64_t fromEven = lead & ~(lead + (runStarts & kEven));
    const std::uint64_t fromOdd = lead & ~fromEven;
    return (fromEven & kEven) | (fromOdd & ~kEven);
}

// The table's entries of sixteen pairs (those in lanes) from pair number
// kQuarter * 16 on, by the pairs' first and second bytes gathered to the
// front of two vectors.
template <int kQuarter>
VARNO_WIDE_TARGET inline __m512i PairEntries(__m512i firsts, __m512i seconds, __mmask16 lanes,
                                             const Cp932Table::Entry* pairs) {
    const __m512i first = WidenQuarter<kQuarter>(firsts);
    const __m512i second = WidenQuarter<kQuarter>(seconds);
    const __m512i index = _mm512_or_si512(_mm512_slli_epi32(first, 8), second);
    return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, index, pairs, 4);
}

// The characters of a block.
struct BlockCharacters {
    __m512i bytes;          // each character's first byte, from the front
    std::uint64_t pairs;    // bit n: character n is a pair
    int count;              // characters in the block
    __m512i pairEntries[2]; // the pairs' entries, in order
};

// Sixteen characters from character number kGroup * 16 on: the bytes below
// 0x80 as they are, the pairs' entries in order from pair number used on;
// their UTF-8 bytes packed to out.
template <int kGroup>
VARNO_WIDE_TARGET __attribute__((always_inline)) inline void PackGroup(const BlockCharacters& block,
                                                                       int& used, unsigned char*& out) {
    const __m512i kLengthOne = _mm512_set1_epi32(0x01000000);
    const __m512i kThreeBytes = _mm512_set1_epi32(0x00FFFFFF);
    const __m512i bytes = WidenQuarter<kGroup>(block.bytes);
    const __m512i singles = _mm512_or_si512(kLengthOne, bytes);
    const __mmask16 pairLanes = static_cast<__mmask16>(block.pairs >> (16 * kGroup));
    const __m512i nextPairs = SixteenLanesFrom(block.pairEntries[0], block.pairEntries[1], used);
    const __m512i entries = _mm512_mask_expand_epi32(singles, pairLanes, nextPairs);
    used += _mm_popcnt_u32(pairLanes);
    // Each lane keeps as many of its low bytes as its length says.
    const __m512i lengths = _mm512_srli_epi32(entries, 24);
    const __m512i keep =
        _mm512_maskz_srlv_epi32(FirstLanes(block.count - 16 * kGroup), kThreeBytes,
                                _mm512_slli_epi32(_mm512_sub_epi32(_mm512_set1_epi32(3), lengths), 3));
    const __mmask64 keepBytes = _mm512_test_epi8_mask(keep, keep);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keepBytes, entries));
    out += _mm_popcnt_u64(keepBytes);
}

// Looks up the pairs of the block text (at in, with the byte after it)
// that start at pairStarts into block; false where one of them is no
// character.
VARNO_WIDE_TARGET __attribute__((always_inline)) inline bool
LookUpPairs(__m512i text, const unsigned char* in, std::uint64_t pairStarts, const Cp932Table::Entry* pairs,
            BlockCharacters& block) {
    const __m512i firsts = _mm512_maskz_compress_epi8(pairStarts, text);
    const __m512i seconds = _mm512_maskz_compress_epi8(pairStarts, _mm512_loadu_si512(in + 1));
    const int pairCount = static_cast<int>(_mm_popcnt_u64(pairStarts));
    const __mmask16 lanes0 = FirstLanes(pairCount);
    block.pairEntries[0] = PairEntries<0>(firsts, seconds, lanes0, pairs);
    __mmask16 noCharacter = _mm512_mask_testn_epi32_mask(lanes0, block.pairEntries[0], block.pairEntries[0]);
    block.pairEntries[1] = _mm512_setzero_si512();
    if (pairCount > 16) {
        const __mmask16 lanes1 = FirstLanes(pairCount - 16);
        block.pairEntries[1] = PairEntries<1>(firsts, seconds, lanes1, pairs);
        noCharacter |= _mm512_mask_testn_epi32_mask(lanes1, block.pairEntries[1], block.pairEntries[1]);
    }
    return noCharacter == 0;
}

// Stores the UTF-8 bytes of the block's characters to out and moves out
// on: the bytes below 0x80 as they are, the pairs (starting at pairStarts)
// as LookUpPairs found them.
VARNO_WIDE_TARGET __attribute__((always_inline)) inline void
PackBlock(__m512i text, std::uint64_t pairStarts, BlockCharacters& block, unsigned char*& out) {
    const std::uint64_t starts = ~(pairStarts << 1);
    block.bytes = _mm512_maskz_compress_epi8(starts, text);
    block.pairs = _pext_u64(pairStarts, starts);
    block.count = static_cast<int>(_mm_popcnt_u64(starts));
    // Every block has 32 characters at least: two bytes at most each.
    int used = 0;
    PackGroup<0>(block, used, out);
    PackGroup<1>(block, used, out);
    if (block.count > 32) {
        PackGroup<2>(block, used, out);
        if (block.count > 48)
            PackGroup<3>(block, used, out);
    }
}

} // namespace wide_pairs

#endif

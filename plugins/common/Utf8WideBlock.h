// What the wide loops that read UTF-8 learn of a block of 64 bytes that
// begins at a character's first byte, all at once (WideInstructions.h):
// where its characters begin, and whether every one of them is strict
// UTF-8, with the bytes of the last one that reach beyond the block.
#pragma once

#include "WideInstructions.h"

#include <cstddef>

// The bytes a block needs behind its start: itself and the last
// character's three at most.
constexpr std::size_t kUtf8WideBlockReach = 67;

#if VARNO_WIDE_LOOPS
#include <immintrin.h>

#include <cstdint>

struct Utf8WideBlock {
    __m512i text;          // the block's 64 bytes
    std::uint64_t starts;  // bit n: a character begins at byte n
    std::uint64_t ascii;   // bit n: byte n is below 0x80
    std::uint64_t longest; // bit n: a character of four bytes begins at byte n
    unsigned overhang;     // bytes of the last character after the block, 0 to 3
    bool strict;           // every character whole and strict UTF-8 (and, where asked, no NUL)
};

// Bit n: byte n lies in [low, high].
VARNO_WIDE_TARGET inline std::uint64_t BytesWithin(__m512i bytes, unsigned char low, unsigned char high) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(static_cast<char>(low))),
                                  _mm512_set1_epi8(static_cast<char>(high - low)));
}

// The block at in, which must have 67 bytes behind it (the block and the
// last character's three at most). Strict UTF-8: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no byte that begins nothing.
template <bool kNulIsNoText>
VARNO_WIDE_TARGET inline Utf8WideBlock ReadUtf8WideBlock(const unsigned char* in) {
    Utf8WideBlock block;
    block.text = _mm512_loadu_si512(in);
    // The three bytes after the block; the masked load reads no others.
    const __m512i after = _mm512_maskz_loadu_epi8(0x7, in + 64);
    const __m512i text = block.text;
    block.ascii = ~static_cast<std::uint64_t>(_mm512_movepi8_mask(text));
    const std::uint64_t nul = kNulIsNoText ? _mm512_testn_epi8_mask(text, text) : 0;
    if (block.ascii == ~0ull) {
        block.starts = ~0ull;
        block.longest = 0;
        block.overhang = 0;
        block.strict = nul == 0;
        return block;
    }
    const std::uint64_t continuation = BytesWithin(text, 0x80, 0xBF);
    const std::uint64_t two = BytesWithin(text, 0xC2, 0xDF);
    const std::uint64_t three = BytesWithin(text, 0xE0, 0xEF);
    const std::uint64_t four = BytesWithin(text, 0xF0, 0xF4);
    const std::uint64_t beginsNothing = ~(block.ascii | continuation | two | three | four);
    // The continuation bytes each first byte asks for, in the block and after it.
    const std::uint64_t asked = two << 1 | three << 1 | three << 2 | four << 1 | four << 2 | four << 3;
    const std::uint64_t askedAfter =
        two >> 63 | three >> 63 | three >> 62 | four >> 63 | four >> 62 | four >> 61;
    const std::uint64_t continuationAfter = BytesWithin(after, 0x80, 0xBF) & 0x7;
    // The second byte's narrower range after E0, ED, F0 and F4.
    const __mmask64 e0 = _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(static_cast<char>(0xE0)));
    const __mmask64 ed = _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(static_cast<char>(0xED)));
    const __mmask64 f0 = _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(static_cast<char>(0xF0)));
    const __mmask64 f4 = _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(static_cast<char>(0xF4)));
    const std::uint64_t overlongAfterE0 = BytesWithin(text, 0x80, 0x9F) & (e0 << 1);
    const std::uint64_t surrogate = BytesWithin(text, 0xA0, 0xBF) & (ed << 1);
    const std::uint64_t overlongAfterF0 = BytesWithin(text, 0x80, 0x8F) & (f0 << 1);
    const std::uint64_t beyondUnicode = BytesWithin(text, 0x90, 0xBF) & (f4 << 1);
    const std::uint64_t narrowAfter =
        ((BytesWithin(after, 0x80, 0x9F) & (e0 >> 63)) | (BytesWithin(after, 0xA0, 0xBF) & (ed >> 63)) |
         (BytesWithin(after, 0x80, 0x8F) & (f0 >> 63)) | (BytesWithin(after, 0x90, 0xBF) & (f4 >> 63))) &
        1;
    block.starts = ~continuation;
    block.longest = four;
    block.overhang = static_cast<unsigned>(_mm_popcnt_u64(askedAfter));
    block.strict = nul == 0 && beginsNothing == 0 && continuation == asked &&
                   (continuationAfter & askedAfter) == askedAfter &&
                   (overlongAfterE0 | surrogate | overlongAfterF0 | beyondUnicode | narrowAfter) == 0;
    return block;
}

#endif

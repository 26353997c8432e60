#include "Utf8CheckWide.h"

#include "WideInstructions.h"

#include <cstddef>
#include <cstdint>

#if VARNO_WIDE_LOOPS

#include <immintrin.h>

namespace {

constexpr std::size_t kBlock = 64;

// The faults a pair of bytes (the one before, this one) may make, one bit
// each; a pair makes one where all three tables have its bit.
enum : unsigned char {
    kTooShort = 1 << 0,     // a lead byte, then no continuation: 11______ 0_______ or 11______ 11______
    kTooLong = 1 << 1,      // ASCII, then a continuation: 0_______ 10______
    kOverlong3 = 1 << 2,    // 11100000 100_____
    kTooLarge = 1 << 3,     // 11110100 1001____, 11110100 101_____, 11110101..11111111 1001____ or 101_____
    kSurrogate = 1 << 4,    // 11101101 101_____
    kOverlong2 = 1 << 5,    // 1100000_ 10______
    kTooLarge1000 = 1 << 6, // 11110101..11111111 1000____; the same bit: 11110000 1000____ (overlong)
    kTwoConts = 1 << 7,     // 10______ 10______: a fault unless a lead two or three bytes before asks for it
    kCarry = kTooShort | kTooLong | kTwoConts,
};

// The table of the high nibble of the byte before.
VARNO_WIDE_TARGET __m512i BeforeHigh() {
    return _mm512_broadcast_i32x4(
        _mm_setr_epi8(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                      kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                      kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000));
}

// The table of the low nibble of the byte before.
VARNO_WIDE_TARGET __m512i BeforeLow() {
    return _mm512_broadcast_i32x4(
        _mm_setr_epi8(kCarry | kOverlong3 | kOverlong2 | kTooLarge1000, kCarry | kOverlong2, kCarry, kCarry,
                      kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000,
                      kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                      kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                      kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                      kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                      kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000));
}

// The table of the high nibble of the byte itself.
VARNO_WIDE_TARGET __m512i ThisHigh() {
    const char ascii = kTooShort;
    const char lead = kTooShort;
    return _mm512_broadcast_i32x4(
        _mm_setr_epi8(ascii, ascii, ascii, ascii, ascii, ascii, ascii, ascii,
                      kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000,
                      kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                      kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
                      kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, lead, lead, lead, lead));
}

VARNO_WIDE_TARGET void Check(const unsigned char*& inRef, const unsigned char* end, unsigned char*& outRef) {
    const unsigned char* in = inRef;
    unsigned char* out = outRef;
    const __m512i beforeHigh = BeforeHigh(), beforeLow = BeforeLow(), thisHigh = ThisHigh();
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    // Each byte's byte before: the last of the block before (at 63) for the
    // first, this block's (from 64 on) for the others.
    const __m512i one = _mm512_add_epi8(
        _mm512_set1_epi8(63),
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                        42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                        21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
    const __m512i high = _mm512_set1_epi8(static_cast<char>(0x80));
    // in begins a character: as if after ASCII.
    __m512i before = _mm512_setzero_si512();
    std::uint64_t leadsBefore3 = 0, leadsBefore4 = 0; // the block before's leads of three and four bytes
    while (static_cast<std::size_t>(end - in) > kBlock + 3) {
        const __m512i block = _mm512_loadu_si512(in);
        const __m512i before1 = _mm512_permutex2var_epi8(before, one, block);
        const __m512i faults = _mm512_and_si512(
            _mm512_and_si512(
                _mm512_shuffle_epi8(beforeHigh, _mm512_and_si512(_mm512_srli_epi16(before1, 4), nibble)),
                _mm512_shuffle_epi8(beforeLow, _mm512_and_si512(before1, nibble))),
            _mm512_shuffle_epi8(thisHigh, _mm512_and_si512(_mm512_srli_epi16(block, 4), nibble)));
        // 0x80 where a lead two or three bytes before asks for a
        // continuation here: it cancels the bit of a pair of continuations.
        const std::uint64_t leads3 = _mm512_cmpge_epu8_mask(block, _mm512_set1_epi8(static_cast<char>(0xE0)));
        const std::uint64_t leads4 = _mm512_cmpge_epu8_mask(block, _mm512_set1_epi8(static_cast<char>(0xF0)));
        const std::uint64_t asked = leads3 << 2 | leadsBefore3 >> 62 | leads4 << 3 | leadsBefore4 >> 61;
        const __m512i wrong = _mm512_xor_si512(faults, _mm512_maskz_mov_epi8(asked, high));
        if (_mm512_test_epi8_mask(wrong, wrong) != 0 || _mm512_testn_epi8_mask(block, block) != 0)
            break;
        _mm512_storeu_si512(out, block);
        before = block;
        leadsBefore3 = leads3;
        leadsBefore4 = leads4;
        in += kBlock;
        out += kBlock;
    }
    // Back to the first byte of a character the last block left unfinished.
    if (in != inRef) {
        std::size_t back = 0;
        if (in[-1] >= 0xC0)
            back = 1;
        else if (in[-2] >= 0xE0)
            back = 2;
        else if (in[-3] >= 0xF0)
            back = 3;
        in -= back;
        out -= back;
    }
    inRef = in;
    outRef = out;
}

} // namespace

void CheckUtf8Wide(const unsigned char*& in, const unsigned char* end, unsigned char*& out) {
    if (WideInstructionsAvailable())
        Check(in, end, out);
}

#else

void CheckUtf8Wide(const unsigned char*&, const unsigned char*, unsigned char*&) {}

#endif

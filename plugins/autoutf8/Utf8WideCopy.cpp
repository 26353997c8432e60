/*
 * Copies strict UTF-8 in 64-byte blocks with the wide instructions, stopping at the first block
 * ReadUtf8WideBlock rejects. Without VARNO_WIDE_LOOPS it copies nothing and returns 0, leaving
 * every byte to the caller's plain copy.
 */
#include "Utf8WideCopy.h"

#include "WideInstructions.h"

#if VARNO_WIDE_LOOPS

namespace {

VARNO_WIDE_TARGET std::size_t CopyBlocks(const unsigned char* in, const unsigned char* end,
                                         unsigned char* out) {
    const unsigned char* const begin = in;
    while (static_cast<std::size_t>(end - in) >= kUtf8WideBlockReach) {
        const Utf8WideBlock block = ReadUtf8WideBlock<true>(in);
        if (!block.strict)
            break;
        _mm512_storeu_si512(out, block.text);
        // The rest of the block's last character.
        const __mmask64 rest = (1u << block.overhang) - 1;
        _mm512_mask_storeu_epi8(out + 64, rest, _mm512_maskz_loadu_epi8(rest, in + 64));
        in += 64 + block.overhang;
        out += 64 + block.overhang;
    }
    return static_cast<std::size_t>(in - begin);
}

} // namespace

std::size_t CopyStrictUtf8Wide(const unsigned char* in, const unsigned char* end, unsigned char* out) {
    return CopyBlocks(in, end, out);
}

#else

std::size_t CopyStrictUtf8Wide(const unsigned char*, const unsigned char*, unsigned char*) {
    return 0;
}

#endif

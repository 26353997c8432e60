/*
 * Converts EUC-JP spans to UTF-8 in two loops. The plain loop copies ASCII runs, looks up pairs by
 * both bytes in the JIS pair table, and passes anything else to EucJpDecoder. The wide loop first
 * sends whole blocks through the wide instructions, then gives the plain loop at most 64 bytes at
 * a time. Both stop at the first byte that is no text or at a character the span cuts off, and
 * report the bytes written and consumed.
 */
#include "EucJpDecoding.h"

#include "AsciiRun.h"
#include "AutoToUtf8.h"
#include "DecoderSinks.h"
#include "EucJpWideDecoding.h"
#include "TextDecoders.h"
#include "WideInstructions.h"

#include <cstring>

namespace {

int DecodeEucJpPlain(const JapaneseTables& tables, const unsigned char* in, std::size_t size, bool final,
                     unsigned char* out, std::size_t* written, std::size_t* consumed) {
    // Locals, not members: the stores through out could otherwise be taken
    // to change the table's pointer, which would then be read again for
    // each character.
    const Cp932Table::Entry* const pairs = tables.JisPairs().Entries();
    // Made fresh on each call, so no state carries over between spans. A cut character is simply
    // left unconsumed for the caller to pass again.
    EucJpDecoder decoder(tables.Cp932());
    const unsigned char* const begin = in;
    const unsigned char* const end = in + size;
    unsigned char* const outBegin = out;
    int result = AUTO_TO_UTF8_OK;
    while (in < end) {
        if (*in < 0x80) {
            const std::size_t run = CopyAsciiRun<true>(in, end, out);
            in += run;
            out += run;
            // The run stops at a NUL as well as at a byte from 0x80 up, so a NUL left here makes
            // the span no text.
            if (in < end && *in == 0) {
                result = AUTO_TO_UTF8_NOT_TEXT;
                break;
            }
            continue;
        }
        do {
            if (end - in >= 2) {
                // Entry 0 means the table has no character for these two bytes. EucJpDecoder then
                // either decodes them (a three-byte character behind 0x8F, say) or rejects them.
                const Cp932Table::Entry entry = pairs[in[0] << 8 | in[1]];
                if (entry != 0) {
                    // All four bytes are stored but the pointer advances only by the character's
                    // length, so out needs the four bytes of slack the header asks for.
                    std::memcpy(out, &entry, 4);
                    out += Cp932Table::Length(entry);
                    in += 2;
                    // In a do-while this jumps to the condition, so the inner loop keeps taking
                    // bytes from 0x80 up and returns to the outer loop at an ASCII byte.
                    continue;
                }
            }
            OutputSink sink(out);
            const int used = decoder.DecodeOne(in, end, sink);
            if (used == kNotACharacter || (used == kNeedMoreBytes && final)) {
                result = AUTO_TO_UTF8_NOT_TEXT;
                goto stopped;
            }
            // Not final: the character stays unconsumed, and *consumed stops just before it.
            if (used == kNeedMoreBytes)
                goto stopped; // the character goes on in the next span
            in += used;
            out = sink.End();
        } while (in < end && *in >= 0x80);
    }
stopped:
    *written = static_cast<std::size_t>(out - outBegin);
    *consumed = static_cast<std::size_t>(in - begin);
    return result;
}

} // namespace

int DecodeEucJp(const JapaneseTables& tables, const unsigned char* in, std::size_t size, bool final,
                unsigned char* out, std::size_t* written, std::size_t* consumed, bool allowWide) {
    if (!allowWide || !WideInstructionsAvailable())
        return DecodeEucJpPlain(tables, in, size, final, out, written, consumed);
    const Cp932Table::Entry* const pairs = tables.JisPairs().Entries();
    const unsigned char* at = in;
    const unsigned char* const end = in + size;
    unsigned char* outAt = out;
    for (;;) {
        at += DecodeEucJpBlocksWide(pairs, at, end, outAt);
        // The block the wide loop left (or the last bytes) one character at
        // a time; a character the block ends before is finished starts the
        // next one.
        const bool last = end - at <= 64;
        // For example, with 200 bytes left the chunk is 64 and not last; with 40 left the chunk is
        // 40, last, and final passes through.
        const std::size_t chunk = last ? static_cast<std::size_t>(end - at) : 64;
        std::size_t chunkWritten = 0, chunkConsumed = 0;
        // A character cut at a 64-byte boundary is not an error here, because final is passed only
        // with the last chunk. The next round starts again at the unconsumed bytes.
        const int result =
            DecodeEucJpPlain(tables, at, chunk, last && final, outAt, &chunkWritten, &chunkConsumed);
        at += chunkConsumed;
        outAt += chunkWritten;
        if (result != AUTO_TO_UTF8_OK || last) {
            *written = static_cast<std::size_t>(outAt - out);
            *consumed = static_cast<std::size_t>(at - in);
            return result;
        }
    }
}

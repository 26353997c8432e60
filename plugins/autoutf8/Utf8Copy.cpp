#include "Utf8Copy.h"

#include "AutoToUtf8.h"
#include "AsciiRun.h"
#include "DecoderSinks.h"
#include "TextDecoders.h"
#include "Utf8WideCopy.h"
#include "WideInstructions.h"

#include <cstdint>
#include <cstring>

namespace {

// UTF-8 copied as it is, checked as Utf8Decoder checks it (and a NUL byte
// is no text): runs below 0x80 at once, and the three bytes of most
// Japanese characters checked and copied with one load and one store.
// out has room for as many bytes as there are and four more.
int CopyUtf8Plain(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                  std::size_t* written, std::size_t* consumed) {
    const unsigned char* const begin = in;
    const unsigned char* const end = in + size;
    unsigned char* const outBegin = out;
    int result = AUTO_TO_UTF8_OK;
    while (in < end) {
        if (*in < 0x80) {
            const std::size_t run = CopyAsciiRun<true>(in, end, out);
            in += run;
            out += run;
            if (in < end && *in == 0) {
                result = AUTO_TO_UTF8_NOT_TEXT;
                break;
            }
            continue;
        }
        do {
            if (end - in >= 4) {
                std::uint32_t four;
                std::memcpy(&four, in, 4);
                const unsigned first = four & 0xFF;
                // 0xE1..0xEF but 0xED, then two continuation bytes: never an
                // overlong form nor a surrogate.
                if ((four & 0xC0C000u) == 0x808000u && first >= 0xE1 && first != 0xED && first <= 0xEF) {
                    std::memcpy(out, &four, 4);
                    in += 3;
                    out += 3;
                    continue;
                }
            }
            Utf8Decoder decoder;
            OutputSink sink(out);
            const int used = decoder.DecodeOne(in, end, sink);
            if (used == kNotACharacter || (used == kNeedMoreBytes && final)) {
                result = AUTO_TO_UTF8_NOT_TEXT;
                goto stopped;
            }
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

int CopyUtf8(const unsigned char* in, std::size_t size, bool final, unsigned char* out, std::size_t* written,
             std::size_t* consumed, bool allowWide) {
    if (!allowWide || !WideInstructionsAvailable())
        return CopyUtf8Plain(in, size, final, out, written, consumed);
    const unsigned char* at = in;
    const unsigned char* const end = in + size;
    unsigned char* outAt = out;
    for (;;) {
        const std::size_t copied = CopyStrictUtf8Wide(at, end, outAt);
        at += copied;
        outAt += copied;
        const bool last = static_cast<std::size_t>(end - at) < kUtf8WideBlockReach;
        const std::size_t chunk = last ? static_cast<std::size_t>(end - at) : 64;
        std::size_t chunkWritten = 0, chunkConsumed = 0;
        // A character the block ends before is finished starts the next one.
        const int result = CopyUtf8Plain(at, chunk, last && final, outAt, &chunkWritten, &chunkConsumed);
        at += chunkConsumed;
        outAt += chunkWritten;
        if (result != AUTO_TO_UTF8_OK || last) {
            *written = static_cast<std::size_t>(outAt - out);
            *consumed = static_cast<std::size_t>(at - in);
            return result;
        }
    }
}

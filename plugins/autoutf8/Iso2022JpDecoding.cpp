#include "Iso2022JpDecoding.h"

#include "AsciiRun.h"
#include "AutoToUtf8.h"
#include "DecoderSinks.h"

#include <cstring>

namespace {

constexpr unsigned char kEscape = 0x1B, kShiftOut = 0x0E, kShiftIn = 0x0F;

// Copies the bytes at the start of [in, end) that stand for themselves
// after ESC ( B: all below 0x80 but NUL, ESC, SO and SI. Returns how many;
// bytes after them may be stored too (out has room for end - in bytes).
std::size_t CopyPlainRun(const unsigned char* in, const unsigned char* end, unsigned char* out) {
    const unsigned char* const begin = in;
#if VARNO_ASCII_RUN_SSE2
    const __m128i escape = _mm_set1_epi8(kEscape);
    const __m128i shift = _mm_set1_epi8(kShiftIn); // SO with its low bit set is SI
    const __m128i one = _mm_set1_epi8(1);
    while (end - in >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, escape), _mm_cmpeq_epi8(_mm_or_si128(chunk, one), shift)),
            _mm_cmpeq_epi8(chunk, _mm_setzero_si128()));
        const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(chunk, special)));
        if (stops != 0)
            return static_cast<std::size_t>(in - begin) + static_cast<unsigned>(__builtin_ctz(stops));
        in += 16;
        out += 16;
    }
#endif
    while (in < end && *in < 0x80 && *in != 0 && *in != kEscape && *in != kShiftOut && *in != kShiftIn)
        *out++ = *in++;
    return static_cast<std::size_t>(in - begin);
}

} // namespace

int DecodeIso2022Jp(const JapaneseTables& tables, Iso2022JpDecoder& decoder, const unsigned char* in,
                    std::size_t size, bool final, unsigned char* out, std::size_t* written,
                    std::size_t* consumed) {
    // A local, not a member: see DecodeEucJp.
    const Cp932Table::Entry* const pairs = tables.JisPairs().Entries();
    const unsigned char* const begin = in;
    const unsigned char* const end = in + size;
    unsigned char* const outBegin = out;
    int result = AUTO_TO_UTF8_OK;
    decoder.pending.count = 0;
    while (in < end) {
        if (decoder.ReadsAscii()) {
            const std::size_t run = CopyPlainRun(in, end, out);
            in += run;
            out += run;
        } else if (decoder.ReadsJis0208()) {
            // The table has EUC-JP's pairs where the first byte is 0x80 or
            // above; this encoding has no such byte.
            while (end - in >= 2 && in[0] < 0x80) {
                const Cp932Table::Entry entry = pairs[in[0] << 8 | in[1]];
                if (entry == 0)
                    break;
                std::memcpy(out, &entry, 4);
                out += Cp932Table::Length(entry);
                in += 2;
            }
        }
        if (in == end)
            break;
        if (*in == 0) {
            result = AUTO_TO_UTF8_NOT_TEXT;
            break;
        }
        OutputSink sink(out);
        const int used = decoder.DecodeOne(in, end, sink);
        if (used == kNotACharacter || (used == kNeedMoreBytes && final)) {
            result = AUTO_TO_UTF8_NOT_TEXT;
            break;
        }
        if (used == kNeedMoreBytes)
            break; // the character or escape goes on in the next span
        in += used;
        out = sink.End();
    }
    *written = static_cast<std::size_t>(out - outBegin);
    *consumed = static_cast<std::size_t>(in - begin);
    return result;
}

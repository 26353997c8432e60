#include "Utf8ToCp932.h"

#include "AsciiRun.h"
#include "Utf8ToCp932Wide.h"

#include <cstdint>
#include <cstring>

// A single byte is stored with a second one behind it.
static_assert(SpanConverter::kOutputSlack >= 1, "room for the second byte stored");
// A sequence of three bytes is the longest left unfinished: one of four is
// refused at its first byte, as code page 932 has no character beyond the
// basic plane.
static_assert(SpanConverter::kMaxUnfinished >= 2, "room for an unfinished sequence");

namespace {

const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool IsContinuation(unsigned byte) {
    return (byte & 0xC0) == 0x80;
}

// True when the `left` bytes at `in` (fewer than the sequence they begin)
// can be the start of a sequence of two or three bytes.
bool IsUnfinished(const unsigned char* in, std::size_t left) {
    const unsigned lead = in[0];
    if (lead >= 0xC2 && lead < 0xE0)
        return left == 1;
    if (lead >= 0xE0 && lead < 0xF0)
        return left == 1 || (left == 2 && IsContinuation(in[1]));
    return false;
}

// Stores both bytes of a pair, lead byte first, in one store; a single
// byte with a second one behind it, where the next byte goes. Returns
// where the next byte goes.
unsigned char* PutCode(Cp932EncodeTable::Code code, unsigned char* out) {
    const unsigned pair = code >> 15; // 1 for a pair (Cp932EncodeTable::IsPair)
    const std::uint16_t bytes = static_cast<std::uint16_t>(pair ? (code >> 8 | code << 8) : code);
    std::memcpy(out, &bytes, 2);
    return out + 1 + pair;
}

// Converts from in up to end one character at a time (and runs below 0x80
// at once), and moves both on: stops at a fault, or before a sequence that
// end cuts short.
int ConvertPlain(const Cp932EncodeTable::Code* codes, bool asciiIsItself, const unsigned char*& inAt,
                 const unsigned char* end, unsigned char*& outAt) {
    const unsigned char* in = inAt;
    unsigned char* out = outAt;
    int result = UTF8_TO_CP932_OK;
    while (in < end) {
        // A run of bytes below 0x80, copied as they are.
        if (asciiIsItself && *in < 0x80) {
            const std::size_t run = CopyAsciiRun(in, end, out);
            in += run;
            out += run;
            continue;
        }
        // Characters of two or more bytes (and, where the table changes
        // ASCII, single bytes), which come in runs of their own.
        do {
            unsigned character;
            std::size_t length;
            const unsigned lead = in[0];
            const std::size_t left = static_cast<std::size_t>(end - in);
            if ((lead & 0xF0) == 0xE0 && left >= 3) {
                // Three bytes, as most characters of a Japanese text: the
                // other two continue it (0x80..0xBF), and it is no overlong
                // form. A surrogate has no code in the table.
                const unsigned second = in[1] ^ 0x80u, third = in[2] ^ 0x80u;
                character = (lead & 0x0F) << 12 | second << 6 | third;
                if ((second | third) > 0x3F || character < 0x800) {
                    result = UTF8_TO_CP932_NOT_CONVERTIBLE;
                    goto stopped;
                }
                length = 3;
            } else if (lead >= 0xC2 && lead < 0xE0 && left >= 2) {
                // (0xC0 and 0xC1 would begin an overlong form of a
                // character below 0x80.)
                const unsigned second = in[1] ^ 0x80u;
                if (second > 0x3F) {
                    result = UTF8_TO_CP932_NOT_CONVERTIBLE;
                    goto stopped;
                }
                character = (lead & 0x1F) << 6 | second;
                length = 2;
            } else if (lead < 0x80) {
                character = lead;
                length = 1;
            } else {
                // The first bytes of a sequence that the span ends before
                // it is finished go on in the next span; anything else
                // begins none.
                if (!IsUnfinished(in, left))
                    result = UTF8_TO_CP932_NOT_CONVERTIBLE;
                goto stopped;
            }
            const Cp932EncodeTable::Code code = codes[character];
            if (code == Cp932EncodeTable::kNone) {
                result = UTF8_TO_CP932_NOT_CONVERTIBLE;
                goto stopped;
            }
            out = PutCode(code, out);
            in += length;
        } while (in < end && (*in >= 0x80 || !asciiIsItself));
    }
stopped:
    inAt = in;
    outAt = out;
    return result;
}

} // namespace

Utf8ToCp932Span::Utf8ToCp932Span(const Cp932EncodeTable& table, bool allowWide)
    : m_table(table), m_asciiIsItself(table.AsciiIsItself()),
      m_wide(allowWide && Utf8ToCp932WideSuits(table)) {}

const unsigned char* Utf8ToCp932Span::CutBefore(const unsigned char* begin, const unsigned char* end) const {
    // A character of UTF-8 begins after a byte below 0x80 and at the first
    // byte of a sequence, whatever came before.
    for (const unsigned char* at = end; at > begin; --at) {
        if (at[-1] < 0x80)
            return at;
        if (at[-1] >= 0xC0 && at - 1 > begin)
            return at - 1;
    }
    return nullptr;
}

int Utf8ToCp932Span::ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final,
                                 unsigned char* out, std::size_t* written, std::size_t* consumed) {
    const unsigned char* const inBegin = in;
    const unsigned char* const end = in + size;
    unsigned char* const outBegin = out;
    // A byte-order mark cut short is a sequence left unfinished below: the
    // next span starts the text again.
    if (atStart && size >= 3 && std::memcmp(in, kByteOrderMark, 3) == 0)
        in += 3;
    // A local, not the member: the stores through out could otherwise be
    // taken to change the table's pointer, read again for each character.
    const Cp932EncodeTable::Code* const codes = m_table.Codes();
    int result = UTF8_TO_CP932_OK;
    if (m_wide) {
        // Whole blocks by the wide loop; a block it leaves, and the span's
        // last bytes, one character at a time, which says where it stops.
        for (;;) {
            ConvertUtf8ToCp932Wide(m_table, in, end, out);
            const bool last = static_cast<std::size_t>(end - in) < kUtf8WideBlockReach;
            result = ConvertPlain(codes, true, in, last ? end : in + 64, out);
            if (result != UTF8_TO_CP932_OK || last)
                break;
        }
    } else {
        result = ConvertPlain(codes, m_asciiIsItself, in, end, out);
    }
    // A sequence that the span ends before it is finished goes on in the
    // next span; the text's end leaves it unfinished.
    if (result == UTF8_TO_CP932_OK && in < end && final)
        result = UTF8_TO_CP932_NOT_CONVERTIBLE;
    *written = static_cast<std::size_t>(out - outBegin);
    *consumed = static_cast<std::size_t>(in - inBegin);
    return result;
}

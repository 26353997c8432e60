#include "Cp932ToUtf8.h"

#include "AsciiRun.h"

#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an entry's bytes are stored lowest first");
// The last character stored writes one byte beyond its own.
static_assert(SpanConverter::kOutputSlack >= 1, "room for an entry's fourth byte");

Cp932Span::Cp932Span(const Cp932Table& table) : m_table(table), m_asciiIsItself(table.AsciiIsItself()) {}

const unsigned char* Cp932Span::CutBefore(const unsigned char* begin, const unsigned char* end) const {
    // Second bytes of pairs are 0x40 and above in every code page of this
    // kind; one of the table's own lead bytes is never a place to cut.
    for (const unsigned char* at = end; at > begin; --at)
        if (at[-1] < 0x40 && m_table.Single(at[-1]) != Cp932Table::kLeadByte)
            return at;
    return nullptr;
}

int Cp932Span::ConvertSpan(const unsigned char* in, std::size_t size, bool /*atStart*/, bool final,
                           unsigned char* out, std::size_t* written, std::size_t* consumed) {
    const unsigned char* const inBegin = in;
    const unsigned char* const end = in + size;
    unsigned char* const outBegin = out;
    int result = CP932_TO_UTF8_OK;
    while (in < end) {
        // A run of bytes below 0x80, copied as they are: checked for first,
        // so that a character of two bytes costs no call.
        if (m_asciiIsItself && *in < 0x80) {
            const std::size_t run = CopyAsciiRun(in, end, out);
            in += run;
            out += run;
            continue;
        }
        Cp932Table::Entry entry = m_table.Single(*in);
        if (entry == Cp932Table::kLeadByte) {
            if (in + 1 == end) {
                // The pair goes on in the next span.
                if (final)
                    result = CP932_TO_UTF8_NOT_CP932;
                break;
            }
            entry = m_table.Pair(in[0], in[1]);
            if (entry == 0) {
                result = CP932_TO_UTF8_NOT_CP932;
                break;
            }
            in += 2;
        } else {
            if (entry == 0) {
                result = CP932_TO_UTF8_NOT_CP932;
                break;
            }
            in += 1;
        }
        std::memcpy(out, &entry, 4);
        out += Cp932Table::Length(entry);
    }
    *written = static_cast<std::size_t>(out - outBegin);
    *consumed = static_cast<std::size_t>(in - inBegin);
    return result;
}

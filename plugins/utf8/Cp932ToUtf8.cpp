#include "Cp932ToUtf8.h"

// The last character stored writes one byte beyond its own.
static_assert(SpanConverter::kOutputSlack >= 1, "room for an entry's fourth byte");

Cp932Span::Cp932Span(const Cp932Table& table) : m_table(table), m_loop(table) {}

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
    return m_loop.DecodeSpan<false>(in, size, final, out, written, consumed) ? CP932_TO_UTF8_OK
                                                                             : CP932_TO_UTF8_NOT_CP932;
}

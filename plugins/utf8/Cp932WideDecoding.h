// Code page 932 to UTF-8 sixty-four bytes at a time, for processors with
// the wide instructions (WideInstructions.h) in the 64-bit build; the same
// bytes out, the same end and the same stop as DecodeCp932.
//
// Where ASCII and Japanese alternate every few characters, the loop of one
// character at a time mispredicts a branch at each change; here no branch
// depends on where a character begins. Each block is classed at once:
//   - which bytes may start a pair (0x81-0x9F, 0xE0-0xFC), and of those
//     which do: in a run of such bytes, every other one from the run's
//     start, since the byte after a lead byte is its second byte;
//   - the characters' first and second bytes gathered to the front
//     (compress), the pairs looked up in the table sixteen at a time
//     (gather), the bytes below 0x80 taken as they are;
//   - each character's UTF-8 bytes packed behind each other (compress by
//     the lengths in the entries) and stored.
// A block with a byte of its own at or above 0x80 (half-width katakana), a
// pair that is no character or, where NUL is no text, a NUL byte goes
// through DecodeCp932 on its own; the last 64 bytes always do.
#pragma once

#include "Cp932Decoding.h"
#include "Cp932Table.h"

// True when the wide loop may decode with this table: this processor runs
// it (WideInstructions.h), the bytes below 0x80 stand for themselves and
// the lead bytes are the code page's own, which the loop finds without the
// table.
bool Cp932WideDecodingSuits(const Cp932Table& table);

// As DecodeCp932, for a table that suits the wide loop.
template <bool kNulIsNoText>
Cp932DecodeEnd DecodeCp932Wide(const Cp932Table& table, const unsigned char*& inAt, const unsigned char* end,
                               unsigned char*& outAt);

extern template Cp932DecodeEnd DecodeCp932Wide<false>(const Cp932Table&, const unsigned char*&,
                                                      const unsigned char*, unsigned char*&);
extern template Cp932DecodeEnd DecodeCp932Wide<true>(const Cp932Table&, const unsigned char*&,
                                                     const unsigned char*, unsigned char*&);

// The loop a converter decodes with: the wide one where the table suits
// it, else DecodeCp932.
class Cp932DecodingLoop {
public:
    explicit Cp932DecodingLoop(const Cp932Table& table)
        : m_table(table), m_asciiIsItself(table.AsciiIsItself()), m_wide(Cp932WideDecodingSuits(table)) {}

    // Decodes a converter's span; *written and *consumed say how far it
    // went. False at a byte or pair that is no character, or at a lead byte
    // that ends the text (final); one that ends a span before the last waits
    // for its pair in the next.
    template <bool kNulIsNoText>
    bool DecodeSpan(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) const {
        const unsigned char* at = in;
        unsigned char* outAt = out;
        const Cp932DecodeEnd how =
            m_wide ? DecodeCp932Wide<kNulIsNoText>(m_table, at, in + size, outAt)
                   : DecodeCp932<kNulIsNoText>(m_table, m_asciiIsItself, at, in + size, outAt);
        *written = static_cast<std::size_t>(outAt - out);
        *consumed = static_cast<std::size_t>(at - in);
        return how == Cp932DecodeEnd::Done || (how == Cp932DecodeEnd::Unfinished && !final);
    }

private:
    const Cp932Table& m_table;
    bool m_asciiIsItself;
    bool m_wide;
};

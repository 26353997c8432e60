// The loop that turns code page 932 bytes into UTF-8 through a Cp932Table,
// shared by Utf8Dll and by AutoUtf8Dll once it knows its text is code page
// 932.
//
// Bytes below 0x80 go through a copy of whole runs (AsciiRun.h) where the
// table keeps them as they are; the characters of two bytes, which in a
// Japanese text come in runs of their own, go through a loop of their own,
// so that each costs a look at the table and a store of four bytes.
#pragma once

#include "AsciiRun.h"
#include "Cp932Table.h"

#include <cstddef>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an entry's bytes are stored lowest first");

enum class Cp932DecodeEnd {
    Done,       // all of the bytes converted
    Unfinished, // a lead byte is the last byte: its pair goes on in what follows
    NoCharacter // a byte or pair that is no character (with kNulIsNoText, a NUL byte)
};

// Converts from in up to end into out, which has room for three bytes for
// each byte and four more, and moves both on past what was converted.
template <bool kNulIsNoText>
Cp932DecodeEnd DecodeCp932(const Cp932Table& table, bool asciiIsItself, const unsigned char*& inAt,
                           const unsigned char* end, unsigned char*& outAt) {
    // Locals, not members: the stores through out could otherwise be taken
    // to change the table's pointers, which would then be read again for
    // each character.
    const Cp932Table::Entry* const singles = table.Singles();
    const Cp932Table::Entry* const pairs = table.Pairs();
    const unsigned char* in = inAt;
    unsigned char* out = outAt;
    Cp932DecodeEnd how = Cp932DecodeEnd::Done;
    while (in < end) {
        if (asciiIsItself && *in < 0x80) {
            const std::size_t run = CopyAsciiRun<kNulIsNoText>(in, end, out);
            in += run;
            out += run;
            if (kNulIsNoText && in < end && *in == 0) {
                how = Cp932DecodeEnd::NoCharacter;
                break;
            }
            continue;
        }
        do {
            Cp932Table::Entry entry = singles[*in];
            std::size_t used = 1;
            if (entry == Cp932Table::kLeadByte) {
                if (in + 1 == end) {
                    how = Cp932DecodeEnd::Unfinished;
                    goto stopped;
                }
                entry = pairs[in[0] << 8 | in[1]];
                used = 2;
            } else if (kNulIsNoText && *in == 0) {
                entry = 0;
            }
            if (entry == 0) {
                how = Cp932DecodeEnd::NoCharacter;
                goto stopped;
            }
            std::memcpy(out, &entry, 4);
            out += Cp932Table::Length(entry);
            in += used;
        } while (in < end && (*in >= 0x80 || !asciiIsItself));
    }
stopped:
    inAt = in;
    outAt = out;
    return how;
}

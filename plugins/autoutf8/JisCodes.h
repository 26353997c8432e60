// The codes of the JIS character sets as the decoders meet them, and the
// one way each becomes a character:
//   - JIS X 0208 (EUC-JP's pairs, ISO-2022-JP's ESC $ B and ESC $ @): the
//     row and cell become the Shift_JIS code of that row and cell, which
//     the system's code page 932 table turns into a character. A character
//     thus maps the same whichever of the three encodings it came in
//     (EUC-JP A1C1, ISO-2022-JP 2141 and code page 932 8160 give the same
//     character), and the rows that code page 932 adds to JIS X 0208 come
//     along: row 13 (NEC's special characters) and rows 89 to 92 (the
//     NEC-selected IBM extensions), as in Microsoft's EUC-JP (code page
//     51932). Rows 9 to 12, 14, 15, 85 to 88, 93 and 94 are no characters
//     there, nor in these encodings; EUC-JP has no user-defined area here.
//   - JIS X 0201 katakana (EUC-JP's 0x8E, ISO-2022-JP's ESC ( I and SO):
//     the byte with its high bit set, through the same table (0xA1..0xDF).
//   - JIS X 0212 (EUC-JP's 0x8F, ISO-2022-JP's ESC $ ( D): the system
//     has no table for it; JisX0212Table.h has one from GNU iconv.
#pragma once

#include "Cp932Table.h"
#include "JisX0212Table.h"

#include <cstdint>

// The character of JIS X 0208 row and cell (each 1..94), through code page
// 932; 0 where there is none.
inline Cp932Table::Entry Jis0208Entry(const Cp932Table& table, unsigned row, unsigned cell) {
    const unsigned lead = ((row - 1) >> 1) + (row <= 62 ? 0x81 : 0xC1);
    const unsigned trail = (row & 1) ? cell + (cell <= 63 ? 0x3F : 0x40) : cell + 0x9E;
    return table.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
}

// The code point of JIS X 0212 row and cell (each 1..94); 0 where there is none.
inline std::uint32_t Jis0212CodePoint(unsigned row, unsigned cell) {
    return kJisX0212ToUnicode[(row - 1) * 94 + (cell - 1)];
}

// The code point an entry of a Cp932Table stands for.
inline std::uint32_t CodePointOf(Cp932Table::Entry entry) {
    const std::uint32_t first = entry & 0xFF, second = (entry >> 8) & 0x3F, third = (entry >> 16) & 0x3F;
    switch (Cp932Table::Length(entry)) {
    case 1:
        return first;
    case 2:
        return (first & 0x1F) << 6 | second;
    default:
        return (first & 0x0F) << 12 | second << 6 | third;
    }
}

// Writes the UTF-8 bytes of a code point (at most U+10FFFF) and returns
// their count.
inline std::size_t EncodeUtf8(std::uint32_t codePoint, unsigned char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<unsigned char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | codePoint >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | codePoint >> 12);
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | codePoint >> 18);
    out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// The characters of the two-byte codes of EUC-JP and ISO-2022-JP, in one
// table indexed directly by the two bytes (first << 8 | second), so that
// the decoding loops (EucJpDecoding.h, Iso2022JpDecoding.h) spend one look
// per character and no arithmetic:
//   - EUC-JP's JIS X 0208 pairs, both bytes 0xA1..0xFE, and its half-width
//     katakana, 0x8E followed by 0xA1..0xDF;
//   - ISO-2022-JP's JIS X 0208 pairs after ESC $ B or ESC $ @, both bytes
//     0x21..0x7E.
// Each entry is the one JisCodes.h gives that code (a Cp932Table entry).
// Every other pair of bytes is 0, no character, but those of the other
// encoding: the loop of ISO-2022-JP looks up no first byte from 0x80 up,
// and EUC-JP's none below. A 0 sends the loops to their decoder of one
// character at a time, which tells a character begun at the end of a span
// from a byte that is none. Made once from the code page 932 table.
#pragma once

#include "Cp932Table.h"

#include <memory>

class JisPairTable {
public:
    explicit JisPairTable(const Cp932Table& cp932);
    // False when the memory for the entries could not be had.
    bool Ready() const { return m_entries != nullptr; }

    // The entries of all pairs of bytes, by first << 8 | second.
    const Cp932Table::Entry* Entries() const { return m_entries.get(); }

private:
    std::unique_ptr<Cp932Table::Entry[]> m_entries; // 256 * 256
};

/*
 * Fills the 65536-entry table once. The value-initialising new zeroes it, so every pair not
 * written stays 0.
 */
#include "JisPairTable.h"

#include "JisCodes.h"

#include <new>

JisPairTable::JisPairTable(const Cp932Table& cp932)
    : m_entries(new (std::nothrow) Cp932Table::Entry[256 * 256]()) {
    if (m_entries == nullptr)
        return;
    for (unsigned row = 1; row <= 94; ++row) {
        for (unsigned cell = 1; cell <= 94; ++cell) {
            const Cp932Table::Entry entry = Jis0208Entry(cp932, row, cell);
            // Row 4 cell 2 lands at 0xA4A2 for EUC-JP and, on the next line, at 0x2422 for
            // ISO-2022-JP, with the same entry.
            m_entries[(row + 0xA0) << 8 | (cell + 0xA0)] = entry;
            m_entries[(row + 0x20) << 8 | (cell + 0x20)] = entry;
        }
    }
    for (unsigned kana = 0xA1; kana <= 0xDF; ++kana)
        m_entries[0x8E << 8 | kana] = cp932.Single(static_cast<unsigned char>(kana));
}

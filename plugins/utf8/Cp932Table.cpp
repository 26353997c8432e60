/*
 * Builds and checks a Cp932Table. Encode packs up to three UTF-8 bytes, lowest first, with their
 * count in the high byte.
 */
#include "Cp932Table.h"

#include <new>

Cp932Table::Entry Cp932Table::Encode(const char* utf8, std::size_t length) {
    if (length < 1 || length > 3)
        return 0;
    // For example 'A' (0x41), length 1, gives 0x01000041.
    Entry entry = static_cast<Entry>(length) << 24;
    for (std::size_t i = 0; i < length; ++i)
        entry |= static_cast<Entry>(static_cast<unsigned char>(utf8[i])) << (8 * i);
    return entry;
}

// Value-initialised, so every entry starts as 0, no character; a failed allocation leaves m_pairs
// null and Ready false.
Cp932Table::Cp932Table() : m_single(), m_pairs(new (std::nothrow) Entry[256 * 256]()) {}

bool Cp932Table::HasCodePageLeadBytes() const {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if ((m_single[byte] == kLeadByte) != lead)
            return false;
    }
    return true;
}

bool Cp932Table::AsciiIsItself() const {
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        char ascii = static_cast<char>(byte);
        if (m_single[byte] != Encode(&ascii, 1))
            return false;
    }
    return true;
}

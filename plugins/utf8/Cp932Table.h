// What each code of code page 932 becomes in UTF-8: one entry per single
// byte and one per pair of bytes, filled in from the system's own
// conversion (PlatformCp932Table.h), or by a test.
//
// An entry holds the UTF-8 bytes of one character in its low three bytes,
// the first one lowest, and their count (1 to 3) in its high byte, so that
// a converter stores all four bytes at once and moves on by the count. 0
// means the code is no character. Every character of code page 932 lies
// in Unicode's basic plane: three UTF-8 bytes at most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class Cp932Table {
public:
    typedef std::uint32_t Entry;
    // Single(byte) of a byte that starts a pair.
    static constexpr Entry kLeadByte = 0xFF000000u;

    // The entry of a character's UTF-8 bytes; 0 for none or more than three.
    static Entry Encode(const char* utf8, std::size_t length);
    static std::size_t Length(Entry entry) { return entry >> 24; }

    // Every code no character, until set.
    Cp932Table();
    // False when the memory for the pairs could not be had.
    bool Ready() const { return m_pairs != nullptr; }

    void SetSingle(unsigned char byte, Entry entry) { m_single[byte] = entry; }
    void SetLeadByte(unsigned char byte) { m_single[byte] = kLeadByte; }
    void SetPair(unsigned char lead, unsigned char trail, Entry entry) { m_pairs[lead << 8 | trail] = entry; }

    Entry Single(unsigned char byte) const { return m_single[byte]; }
    Entry Pair(unsigned char lead, unsigned char trail) const { return m_pairs[lead << 8 | trail]; }
    // The entries of all single bytes, and of all pairs by lead << 8 | trail.
    const Entry* Singles() const { return m_single; }
    const Entry* Pairs() const { return m_pairs.get(); }

    // True when every byte below 0x80 stands for itself, as in ASCII: then
    // such bytes may be copied without a look at the table.
    bool AsciiIsItself() const;
    // True when the bytes that start a pair are exactly code page 932's:
    // 0x81 to 0x9F and 0xE0 to 0xFC.
    bool HasCodePageLeadBytes() const;

private:
    Entry m_single[256];
    std::unique_ptr<Entry[]> m_pairs; // 256 * 256, by lead and trail byte
};

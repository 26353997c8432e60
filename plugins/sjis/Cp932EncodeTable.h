// What each character of Unicode's basic plane becomes in code page 932:
// one code of one or two bytes, or none. Built from a table of what each
// code of code page 932 stands for (Cp932Table.h, the system's own in the
// plug-in), so that every code written reads back as the character it was
// made from, plus the few characters that other systems' tables give for
// a code (ExtraMappings below).
//
// A code is stored in 16 bits: a pair as its lead byte (0x81 or more) and
// its trail byte, a single byte as 0x100 + the byte, so that 0 can mean
// "none" even for NUL. No code stands for a surrogate.
#pragma once

#include "Cp932Table.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Cp932EncodeTable {
public:
    typedef std::uint16_t Code;
    static constexpr Code kNone = 0;
    static constexpr unsigned kCharacters = 0x10000;

    static Code SingleByte(unsigned char byte) { return static_cast<Code>(0x100 | byte); }
    static Code Pair(unsigned char lead, unsigned char trail) { return static_cast<Code>(lead << 8 | trail); }
    static bool IsPair(Code code) { return code >= 0x8000; }

    // Every character without a code, until set.
    Cp932EncodeTable();
    // False when the memory for the table could not be had.
    bool Ready() const { return m_codes != nullptr; }

    // Ignored for a surrogate, which is no character.
    void Set(unsigned character, Code code);
    // character < kCharacters.
    Code Of(unsigned character) const { return m_codes[character]; }
    // The codes of all characters, by character.
    const Code* Codes() const { return m_codes.get(); }

    // True when every character below 0x80 is its own single byte, as in
    // ASCII: such bytes may then be copied without a look at the table.
    bool AsciiIsItself() const;

private:
    std::unique_ptr<Code[]> m_codes; // kCharacters, by character
};

// A character that code page 932 itself reads otherwise, which other
// systems' tables of the same codes give for the code: text written with
// those tables (on macOS and Linux) converts. Read back through code page
// 932, the code becomes the system's character.
struct ExtraMapping {
    unsigned character;
    Cp932EncodeTable::Code code;
};

// The extra mappings, and their number in *count.
const ExtraMapping* ExtraMappings(std::size_t* count);

// Which code a system writes for a character that several codes of code
// page 932 stand for (NEC's and IBM's rows repeat characters).
class PreferredCode {
public:
    virtual ~PreferredCode() = default;
    // The code written for the character, or kNone.
    virtual Cp932EncodeTable::Code Of(unsigned character) const = 0;
};

// The character a code stands for in the decoding table; false for none.
bool DecodeCode(const Cp932Table& decoding, Cp932EncodeTable::Code code, unsigned* character);

// The table for a decoding table: every code of it in reverse; where
// several codes stand for one character, the one `preferred` names (else
// the lowest); then the extra mappings of characters still without a code
// whose code stands for a character. Null when there is no memory.
std::unique_ptr<Cp932EncodeTable> BuildCp932EncodeTable(const Cp932Table& decoding,
                                                        const PreferredCode& preferred);

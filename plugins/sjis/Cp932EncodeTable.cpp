#include "Cp932EncodeTable.h"

#include <new>

namespace {

bool IsSurrogate(unsigned character) {
    return character >= 0xD800 && character <= 0xDFFF;
}

// The character of a decoding table's entry (UTF-8 bytes, lowest first).
unsigned CharacterOf(Cp932Table::Entry entry) {
    const unsigned b0 = entry & 0xFF, b1 = entry >> 8 & 0xFF, b2 = entry >> 16 & 0xFF;
    switch (Cp932Table::Length(entry)) {
    case 1:
        return b0;
    case 2:
        return (b0 & 0x1F) << 6 | (b1 & 0x3F);
    default:
        return (b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
    }
}

// Calls visit(code, character) for every code of the decoding table that
// stands for a character, single bytes first, then pairs by lead and
// trail byte.
template <class Visit> void ForEachCode(const Cp932Table& decoding, Visit visit) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const Cp932Table::Entry entry = decoding.Single(static_cast<unsigned char>(byte));
        if (entry != 0 && entry != Cp932Table::kLeadByte)
            visit(Cp932EncodeTable::SingleByte(static_cast<unsigned char>(byte)), CharacterOf(entry));
    }
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (decoding.Single(static_cast<unsigned char>(lead)) != Cp932Table::kLeadByte)
            continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const Cp932Table::Entry entry =
                decoding.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (entry != 0)
                visit(Cp932EncodeTable::Pair(static_cast<unsigned char>(lead),
                                             static_cast<unsigned char>(trail)),
                      CharacterOf(entry));
        }
    }
}

// What other systems' JIS tables give for these codes, where code page 932
// has a character of its own: the wave dash and the double vertical line
// of JIS X 0208 (～ ∥ in code page 932), the minus sign (－), the cent,
// pound and not signs (￠ ￡ ￢), and the em dash (―). The yen sign and the
// overline that some tables give for 0x5C and 0x7E are not among them:
// code page 932 reads those bytes as a backslash and a tilde, other
// characters.
const ExtraMapping kExtraMappings[] = {
    {0x301C, Cp932EncodeTable::Pair(0x81, 0x60)}, // WAVE DASH
    {0x2016, Cp932EncodeTable::Pair(0x81, 0x61)}, // DOUBLE VERTICAL LINE
    {0x2212, Cp932EncodeTable::Pair(0x81, 0x7C)}, // MINUS SIGN
    {0x00A2, Cp932EncodeTable::Pair(0x81, 0x91)}, // CENT SIGN
    {0x00A3, Cp932EncodeTable::Pair(0x81, 0x92)}, // POUND SIGN
    {0x00AC, Cp932EncodeTable::Pair(0x81, 0xCA)}, // NOT SIGN
    {0x2014, Cp932EncodeTable::Pair(0x81, 0x5C)}, // EM DASH
};

} // namespace

// One code of room behind the last: the wide loop reads four bytes for
// each code (Utf8ToCp932Wide.h).
Cp932EncodeTable::Cp932EncodeTable() : m_codes(new (std::nothrow) Code[kCharacters + 1]()) {}

void Cp932EncodeTable::Set(unsigned character, Code code) {
    if (character < kCharacters && !IsSurrogate(character))
        m_codes[character] = code;
}

bool Cp932EncodeTable::AsciiIsItself() const {
    for (unsigned character = 0; character < 0x80; ++character) {
        if (m_codes[character] != SingleByte(static_cast<unsigned char>(character)))
            return false;
    }
    return true;
}

const ExtraMapping* ExtraMappings(std::size_t* count) {
    *count = sizeof kExtraMappings / sizeof kExtraMappings[0];
    return kExtraMappings;
}

bool DecodeCode(const Cp932Table& decoding, Cp932EncodeTable::Code code, unsigned* character) {
    Cp932Table::Entry entry = 0;
    if (Cp932EncodeTable::IsPair(code)) {
        const unsigned char lead = static_cast<unsigned char>(code >> 8);
        if (decoding.Single(lead) == Cp932Table::kLeadByte)
            entry = decoding.Pair(lead, static_cast<unsigned char>(code));
    } else if (code != Cp932EncodeTable::kNone && code >> 8 == 1) {
        entry = decoding.Single(static_cast<unsigned char>(code));
        if (entry == Cp932Table::kLeadByte)
            entry = 0;
    }
    if (entry == 0)
        return false;
    *character = CharacterOf(entry);
    return true;
}

std::unique_ptr<Cp932EncodeTable> BuildCp932EncodeTable(const Cp932Table& decoding,
                                                        const PreferredCode& preferred) {
    std::unique_ptr<Cp932EncodeTable> table(new (std::nothrow) Cp932EncodeTable);
    // How many codes stand for each character, up to two.
    std::unique_ptr<unsigned char[]> codes(new (std::nothrow) unsigned char[Cp932EncodeTable::kCharacters]());
    if (table == nullptr || !table->Ready() || codes == nullptr)
        return nullptr;
    ForEachCode(decoding, [&](Cp932EncodeTable::Code code, unsigned character) {
        if (character >= Cp932EncodeTable::kCharacters)
            return;
        if (codes[character] == 0)
            table->Set(character, code);
        codes[character] = codes[character] == 0 ? 1 : 2;
    });
    for (unsigned character = 0; character < Cp932EncodeTable::kCharacters; ++character) {
        if (codes[character] < 2)
            continue;
        const Cp932EncodeTable::Code code = preferred.Of(character);
        unsigned decoded = 0;
        if (DecodeCode(decoding, code, &decoded) && decoded == character)
            table->Set(character, code);
    }
    for (const ExtraMapping& extra : kExtraMappings) {
        unsigned decoded = 0;
        if (table->Of(extra.character) == Cp932EncodeTable::kNone &&
            DecodeCode(decoding, extra.code, &decoded))
            table->Set(extra.character, extra.code);
    }
    return table;
}

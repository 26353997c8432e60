// What kind of character each code point of Unicode's basic plane is, for
// judging how likely a decoded text is as Japanese (LikelihoodScore.h).
// The classes come from the character's place in the JIS tables where it
// has one (row 4 hiragana, rows 16 to 47 the first level of kanji, ...),
// read off the code page 932 table the text is decoded with, else from
// its Unicode block. The most frequent kanji (CommonKanjiTable.h) have a
// class of their own. The row of a kanji is kept too: kanji of one row
// share their reading, and few words are made of them.
#pragma once

#include "Cp932Table.h"

#include <cstdint>
#include <memory>

enum CharacterClass : std::uint8_t {
    kOtherCharacter,       // other scripts and symbols, planes beyond the basic one
    kPlainAscii,           // printable ASCII but letters, tab, line ends, form feed
    kAsciiLetter,          // A..Z, a..z
    kControl,              // the other C0 controls and DEL (ESC, SO, SI, BS, ...)
    kC1Control,            // U+0080..U+009F
    kLatinSymbol,          // the signs of Latin-1 (© ° ± ...)
    kLatinLetter,          // the letters of Latin-1 and the Latin blocks beyond it
    kJapanesePunctuation,  // 、。「」『』・々（）！？：
    kSymbol,               // the other symbols of JIS rows 1 and 2, full-width letters and digits
    kHiragana,             // row 4
    kKatakana,             // row 5, and the prolonged sound mark
    kGreekCyrillicBox,     // rows 6 to 8
    kCommonKanji,          // the most frequent kanji
    kKanjiLevel1,          // rows 16 to 47
    kKanjiLevel2,          // rows 48 to 84
    kVendorExtension,      // NEC row 13, the NEC-selected and the IBM extensions
    kJisX0212Kanji,        // kanji only JIS X 0212 has
    kOtherKanji,           // CJK ideographs in neither JIS table
    kUserDefined,          // the private use area
    kHalfWidthVoiceable,   // ｳ ｶ..ﾄ ﾊ..ﾎ: half-width katakana that take ﾞ or ﾟ
    kHalfWidthLetter,      // the other half-width katakana letters
    kHalfWidthSmall,       // ｧ..ｯ and ｰ: only behind a half-width katakana
    kHalfWidthVoicing,     // ﾞ ﾟ: only behind a voiceable one
    kHalfWidthPunctuation, // ｡｢｣､･
    kCharacterClassCount
};

class CharacterClasses {
public:
    // Classes from the table's characters: every pair of bytes of code page
    // 932 by its JIS row, on top of the Unicode blocks.
    explicit CharacterClasses(const Cp932Table& table);
    // False when the memory for the classes could not be had.
    bool Ready() const { return m_classes != nullptr; }

    CharacterClass Of(std::uint32_t codePoint) const {
        return codePoint < 0x10000 ? static_cast<CharacterClass>(m_classes[codePoint]) : kOtherCharacter;
    }
    // The JIS X 0208 row of a kanji (16..84); 0 for any other character.
    unsigned RowOf(std::uint32_t codePoint) const { return codePoint < 0x10000 ? m_rows[codePoint] : 0; }

private:
    std::unique_ptr<std::uint8_t[]> m_classes; // one per code point of the basic plane
    std::unique_ptr<std::uint8_t[]> m_rows;    // the same
};

/*
 * Builds two tables over the 65536 code points of Unicode's basic plane: a class for each code
 * point, and a JIS X 0208 row for each kanji. The constructor first sets every class to
 * kOtherCharacter. It then lays the Unicode blocks over them, then every code page 932 pair by its
 * row. Last it marks the common kanji and the kanji that only JIS X 0212 has. Each later step
 * changes only the classes its own checks allow.
 */
#include "CharacterClasses.h"

#include "CommonKanjiTable.h"
#include "JisCodes.h"

#include <initializer_list>
#include <new>

namespace {

// Inclusive at both ends. Later calls override earlier ones, so SetBlocks goes from broad ranges
// to their exceptions.
void SetRange(std::uint8_t* classes, std::uint32_t first, std::uint32_t last, CharacterClass characterClass) {
    for (std::uint32_t point = first; point <= last; ++point)
        classes[point] = characterClass;
}

// The classes by Unicode block alone.
void SetBlocks(std::uint8_t* classes) {
    SetRange(classes, 0x00, 0x1F, kControl);
    // Tab, line feed, form feed and carriage return are taken back out of the controls set just
    // above.
    for (std::uint32_t point : {0x09u, 0x0Au, 0x0Cu, 0x0Du})
        classes[point] = kPlainAscii;
    SetRange(classes, 0x20, 0x7E, kPlainAscii);
    SetRange(classes, 'A', 'Z', kAsciiLetter);
    SetRange(classes, 'a', 'z', kAsciiLetter);
    classes[0x7F] = kControl;
    SetRange(classes, 0x80, 0x9F, kC1Control);
    SetRange(classes, 0xA0, 0xBF, kLatinSymbol);
    SetRange(classes, 0xC0, 0x24F, kLatinLetter);
    // These sit inside 0xC0..0x24F, so they are set after it: these two signs are not letters.
    classes[0xD7] = kLatinSymbol; // ×
    classes[0xF7] = kLatinSymbol; // ÷
    SetRange(classes, 0x1E00, 0x1EFF, kLatinLetter);
    SetRange(classes, 0x3000, 0x303F, kSymbol);
    SetRange(classes, 0x3041, 0x309F, kHiragana);
    SetRange(classes, 0x30A0, 0x30FF, kKatakana);
    SetRange(classes, 0x3400, 0x4DBF, kOtherKanji);
    SetRange(classes, 0x4E00, 0x9FFF, kOtherKanji);
    SetRange(classes, 0xF900, 0xFAFF, kOtherKanji);
    SetRange(classes, 0xE000, 0xF8FF, kUserDefined);
    SetRange(classes, 0xFF01, 0xFF5E, kSymbol);
    // These come after the full-width range above, so they override kSymbol there and in the
    // symbols block.
    for (std::uint32_t point : {0x3001u, 0x3002u, 0x3005u, 0x300Cu, 0x300Du, 0x300Eu, 0x300Fu, 0x30FBu,
                                0xFF01u, 0xFF08u, 0xFF09u, 0xFF1Au, 0xFF1Fu})
        classes[point] = kJapanesePunctuation;
    SetRange(classes, 0xFF61, 0xFF65, kHalfWidthPunctuation);
    SetRange(classes, 0xFF66, 0xFF9D, kHalfWidthLetter);
    // This overrides part of 0xFF66..0xFF9D, so 0xFF66 and 0xFF71 onward stay letters until the
    // voiceable ones are set below.
    SetRange(classes, 0xFF67, 0xFF70, kHalfWidthSmall);
    SetRange(classes, 0xFF9E, 0xFF9F, kHalfWidthVoicing);
    for (std::uint32_t point = 0xFF76; point <= 0xFF84; ++point) // ｶ..ﾄ
        classes[point] = kHalfWidthVoiceable;
    for (std::uint32_t point = 0xFF8A; point <= 0xFF8E; ++point) // ﾊ..ﾎ
        classes[point] = kHalfWidthVoiceable;
    classes[0xFF73] = kHalfWidthVoiceable; // ｳ
}

// The class of a JIS X 0208 row, or of the rows code page 932 adds.
CharacterClass ClassOfRow(unsigned row) {
    // Rows count from 1, as SetRows computes them, so row 0 never arrives here.
    if (row <= 3)
        return kSymbol;
    if (row == 4)
        return kHiragana;
    if (row == 5)
        return kKatakana;
    if (row <= 8)
        return kGreekCyrillicBox;
    if (row <= 15)
        return kVendorExtension;
    if (row <= 47)
        return kKanjiLevel1;
    if (row <= 84)
        return kKanjiLevel2;
    // Rows 95 to 114 come from leads 0xF0..0xF9, the user-defined area. For example, 0xF0 gives
    // (0xF0 - 0xC1) * 2 + 1 = 95.
    if (row <= 94 || row >= 115) // the NEC-selected and the IBM extensions
        return kVendorExtension;
    return kUserDefined; // 0xF040..0xF9FC
}

// Every pair of code page 932 by its row, the lower rows first: a
// character that a later row repeats (NEC's copies of row 2's symbols)
// keeps the class of its first row. Japanese punctuation stays so. False
// when there was no memory for it.
bool SetRows(std::uint8_t* classes, std::uint8_t* rows, const Cp932Table& table) {
    // Zero-initialised; it records whether a lower row has already given a code point its class.
    std::unique_ptr<bool[]> seen(new (std::nothrow) bool[0x10000]());
    if (seen == nullptr)
        return false;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (table.Single(static_cast<unsigned char>(lead)) != Cp932Table::kLeadByte)
            continue;
        // Each lead covers two rows: trails below 0x9F the odd one, trails from 0x9F the even one.
        // Lead 0x88 with trail 0x9F gives (0x88 - 0x81) * 2 + 1 + 1 = 16, the first kanji row.
        // Leads from 0xE0 skip 0xA0..0xDF, so 0xE0 gives 63.
        const unsigned firstRow = (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 2 + 1;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            Cp932Table::Entry entry =
                table.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            // Entry 0 is a pair with no character.
            if (entry == 0)
                continue;
            const std::uint32_t point = CodePointOf(entry);
            // Leads and trails both ascend, so rows ascend: the first row seen for a code point
            // keeps it, and later copies change neither its class nor its row.
            if (seen[point])
                continue;
            seen[point] = true;
            const unsigned row = firstRow + (trail >= 0x9F ? 1 : 0);
            if (classes[point] != kJapanesePunctuation)
                classes[point] = ClassOfRow(row);
            // Only kanji rows are stored; every other code point keeps the row 0 of the zeroed
            // allocation.
            if (row >= 16 && row <= 84)
                rows[point] = static_cast<std::uint8_t>(row);
        }
    }
    return true;
}

} // namespace

CharacterClasses::CharacterClasses(const Cp932Table& table)
    : m_classes(new (std::nothrow) std::uint8_t[0x10000]),
      m_rows(new (std::nothrow) std::uint8_t[0x10000]()) {
    // Only m_classes is dropped on failure, because Ready looks at it alone.
    if (m_classes == nullptr || m_rows == nullptr) {
        m_classes.reset();
        return;
    }
    std::uint8_t* const classes = m_classes.get();
    for (std::uint32_t point = 0; point < 0x10000; ++point)
        classes[point] = kOtherCharacter;
    SetBlocks(classes);
    if (!SetRows(classes, m_rows.get(), table)) {
        m_classes.reset();
        return;
    }
    // Only a code point already classed as kanji becomes common; one placed elsewhere keeps its
    // class.
    for (std::size_t i = 0; i < kCommonKanjiCount; ++i) {
        std::uint8_t& kanji = classes[kCommonKanjiCodePoints[i]];
        if (kanji == kKanjiLevel1 || kanji == kKanjiLevel2 || kanji == kOtherKanji)
            kanji = kCommonKanji;
    }
    // This runs last and touches only kOtherKanji, so kanji that JIS X 0208 or the common list
    // claimed keep their class.
    for (std::uint16_t point : kJisX0212ToUnicode) {
        if (classes[point] == kOtherKanji)
            classes[point] = kJisX0212Kanji;
    }
}

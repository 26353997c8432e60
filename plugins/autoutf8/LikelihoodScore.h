// How likely a decoded text is as Japanese: a sum of weights, one per
// character by its class (CharacterClasses.h), with a few rules on the
// character before it. When a text is valid in more than one encoding,
// the decoding with the highest sum is taken.
//
// The weights are all in this file. They stand for a log-likelihood in
// rough steps: what Japanese text is made of (hiragana, katakana, the
// common kanji, Japanese punctuation) scores high; what a text decoded in
// the wrong encoding is made of (rare kanji of the second level, vendor
// and user-defined codes, C1 controls, Latin letters in a run of kanji)
// low. They were set by hand from the shape of the mistakes to avoid, and
// checked on the labelled corpus (tests/autoutf8/corpus):
//   - EUC-JP kana read as code page 932 gives half-width katakana with
//     small letters and sound marks in places where no word has them
//     (､ ｢ ･ before anything): the misplaced mark outweighs everything;
//   - half-width katakana in code page 932 read as EUC-JP gives kanji, half
//     as many, mostly rare ones, and EUC-JP's half-width katakana read as
//     code page 932 gives as many kanji, all from one row (0x8E leads
//     them all): a well-placed half-width katakana therefore outweighs a
//     kanji of the first level that is not among the common ones, a
//     common kanji outweighs it, since real text of kanji is mostly common
//     kanji, and a kanji right behind one of its own row (of the same
//     reading, which few words put together) weighs against a text;
//   - UTF-8 read as code page 932 or EUC-JP gives kanji of both levels and
//     half-width katakana; UTF-8's Latin letters (é, ü) read as EUC-JP give
//     one kanji each, read as code page 932 two half-width katakana glued
//     to the ASCII letters of their word: a Latin letter in a word
//     outweighs a rare kanji (and one that stands alone, as a kanji read
//     as Latin-1 does, weighs against a text), half-width katakana beside
//     an ASCII letter weigh against a
//     text, and UTF-8 has a head start of its own and gains with each
//     sequence of several bytes: it is the commonest encoding of text
//     today, and other texts seldom form valid UTF-8, the less the longer;
//   - ISO-2022-JP read as anything else keeps its escape characters:
//     control characters weigh against a text.
#pragma once

#include "CharacterClasses.h"

// The weight of one character of each class.
constexpr int kClassWeight[kCharacterClassCount] = {
    /* kOtherCharacter       */ -6,
    /* kPlainAscii           */ 0,
    /* kAsciiLetter          */ 0,
    /* kControl              */ -10,
    /* kC1Control            */ -20,
    /* kLatinSymbol          */ 0,
    /* kLatinLetter          */ 3,
    /* kJapanesePunctuation  */ 8,
    /* kSymbol               */ 2,
    /* kHiragana             */ 10,
    /* kKatakana             */ 10,
    /* kGreekCyrillicBox     */ -2,
    /* kCommonKanji          */ 10,
    /* kKanjiLevel1          */ 2,
    /* kKanjiLevel2          */ -2,
    /* kVendorExtension      */ -4,
    /* kJisX0212Kanji        */ -4,
    /* kOtherKanji           */ -4,
    /* kUserDefined          */ -10,
    /* kHalfWidthVoiceable   */ 4,
    /* kHalfWidthLetter      */ 4,
    /* kHalfWidthSmall       */ 4,
    /* kHalfWidthVoicing     */ 4,
    /* kHalfWidthPunctuation */ 0,
};

// A small letter or a sound mark of half-width katakana where no word has
// one: at the start of a run, or a sound mark behind a letter that takes
// none.
constexpr int kMisplacedHalfWidthMark = -12;

// Half-width katakana right before or after an ASCII letter, as in a word
// of Latin letters.
constexpr int kHalfWidthBesideLetter = -8;

// A kanji right behind a kanji of the same JIS row, on top of its weight.
constexpr int kKanjiOfTheSameRow = -8;

// A Latin letter with no letter right before or after it, on top of its
// weight (counted when the character after it comes).
constexpr int kLatinLetterAlone = -12;

// The head start of UTF-8 over the other candidates, and what each of its
// sequences of more than one byte adds.
constexpr int kUtf8HeadStart = 8;
constexpr int kUtf8Sequence = 2;

class LikelihoodScore {
public:
    // row: the JIS row of a kanji (CharacterClasses::RowOf), 0 for the
    // other characters.
    void Add(CharacterClass current, unsigned row) {
        m_total += Weight(m_previous, current);
        if (row != 0 && row == m_previousRow)
            m_total += kKanjiOfTheSameRow;
        if (m_previous == kLatinLetter && !IsLetter(m_beforePrevious) && !IsLetter(current))
            m_total += kLatinLetterAlone;
        m_beforePrevious = m_previous;
        m_previous = current;
        m_previousRow = row;
    }
    // A character that UTF-8 writes in more than one byte.
    void AddUtf8Sequence(CharacterClass current, unsigned row) {
        Add(current, row);
        m_total += kUtf8Sequence;
    }
    long long Total() const { return m_total; }
    // The next character follows one of this class, whatever came before.
    void StartAfter(CharacterClass previous) {
        m_beforePrevious = kPlainAscii;
        m_previous = previous;
        m_previousRow = 0;
    }
    void Reset() {
        m_total = 0;
        StartAfter(kPlainAscii);
    }

    static int Weight(CharacterClass previous, CharacterClass current) {
        if (current == kHalfWidthVoicing && previous != kHalfWidthVoiceable)
            return kMisplacedHalfWidthMark;
        if (current == kHalfWidthSmall && !IsHalfWidthKana(previous))
            return kMisplacedHalfWidthMark;
        if ((previous == kAsciiLetter && IsHalfWidthKana(current)) ||
            (current == kAsciiLetter && IsHalfWidthKana(previous)))
            return kClassWeight[current] + kHalfWidthBesideLetter;
        return kClassWeight[current];
    }

private:
    static bool IsHalfWidthKana(CharacterClass c) {
        return c >= kHalfWidthVoiceable && c <= kHalfWidthVoicing;
    }
    static bool IsLetter(CharacterClass c) { return c == kAsciiLetter || c == kLatinLetter; }

    long long m_total = 0;
    CharacterClass m_beforePrevious = kPlainAscii;
    CharacterClass m_previous = kPlainAscii;
    unsigned m_previousRow = 0;
};

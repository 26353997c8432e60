// The numbers of the text model (TextModel.h), counted from real text by
// make-model.py into TextModelTables.cpp. Costs are in eighths of a bit:
// -8 log2 of a probability.
#pragma once

#include <cstddef>
#include <cstdint>

// The kinds of characters whose order the model knows.
enum ModelClass : std::uint8_t {
    kSpaceClass,               // space, tab
    kLineEndClass,             // LF, CR, form feed
    kAsciiLetterClass,         // A..Z, a..z
    kAsciiDigitClass,          // 0..9
    kAsciiPunctuationClass,    // the other printable ASCII
    kControlClass,             // the other C0 and the C1 controls, DEL
    kLatinSymbolClass,         // Latin-1's signs, general punctuation (– “ ” …), currency
    kLatinLetterClass,         // é ü ß ł ... and the combining marks
    kGreekClass,               //
    kCyrillicClass,            //
    kOtherScriptClass,         // Hebrew, Arabic, Indic, Thai, Hangul, ...
    kSymbolClass,              // arrows, mathematics, boxes, shapes, enclosed and squared signs
    kJapanesePunctuationClass, // 、。「」・ and the full-width signs
    kHiraganaClass,            //
    kKatakanaClass,            // and the prolonged sound mark ー
    kKanjiClass,               // and 々 〆 〇
    kFullWidthLetterClass,     // full-width digits and Latin letters
    kHalfWidthKatakanaClass,   // U+FF61..U+FF9F
    kPrivateUseClass,          // user-defined characters
    kOtherClass,               // everything else, and every character beyond the basic plane
    kModelClassCount
};

struct ModelClassRange {
    std::uint16_t first, last;
    std::uint8_t modelClass;
};

// A character that one of the models has seen: its cost within its class
// in the Japanese and in the European model, and in each what falling back
// from its pairs to its class costs the character after it.
struct ModelCharacter {
    std::uint16_t point;
    std::uint8_t japaneseCost, europeanCost, japaneseBackoff, europeanBackoff;
};

// A frequent pair of characters of one model: the cost of the second after
// the first, in place of its class's and its own.
struct ModelPair {
    std::uint16_t first, second;
    std::uint8_t cost;
};

const std::size_t kModelClassRangeCount = 60;
const std::size_t kModelCharacterCount = 7787;
const std::size_t kJapanesePairCount = 24000;
const std::size_t kEuropeanPairCount = 16000;

extern const ModelClassRange kModelClassRanges[kModelClassRangeCount];
extern const std::uint8_t kJapaneseTransitions[kModelClassCount][kModelClassCount];
extern const std::uint8_t kJapaneseUnseenCost[kModelClassCount];
extern const std::uint8_t kJapaneseUnseenLevel1KanjiCost;
extern const std::uint8_t kEuropeanTransitions[kModelClassCount][kModelClassCount];
extern const std::uint8_t kEuropeanUnseenCost[kModelClassCount];
extern const std::uint8_t kEuropeanUnseenLevel1KanjiCost;
// In EUC-JP, what a run of half-width katakana beginning costs on top of
// what it costs in code page 932 text: EUC-JP needs a code before each of
// them, and real EUC-JP text hardly ever has them.
extern const std::uint8_t kEucJpHalfWidthEntryCost;
extern const ModelCharacter kModelCharacters[kModelCharacterCount];
extern const ModelPair kJapanesePairs[kJapanesePairCount];
extern const ModelPair kEuropeanPairs[kEuropeanPairCount];

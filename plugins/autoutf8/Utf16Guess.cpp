/*
 * Decides whether the start of a text without a byte-order mark is UTF-16, and in which byte
 * order. A quick pass keeps only the byte orders whose units are nearly all text. Each order that
 * survives is decoded and costed under the text models. When the text has no NUL byte, the UTF-8,
 * CP932, EUC-JP, ISO-2022-JP and Windows-1252 readings are costed too. A verdict needs its reading
 * to be cheaper than the others by kDecisionMargin.
 */
#include "Utf16Guess.h"

#include "AutoToUtf8.h"
#include "DecoderSinks.h"
#include "PlainBytes.h"
#include "TextDecoders.h"
#include "Windows1252Decoder.h"

#include <cstdint>

namespace {

// Cost of a reading that a decoder rejected or that was never tried; it goes through the same
// Least and margin comparisons as real costs.
const long long kImpossible = 1LL << 60;

bool IsTextUnit(std::uint32_t unit) {
    // Accepts tab, LF, CR and printable ASCII; Latin-1 and Latin Extended letters from U+00A0; CJK
    // punctuation with hiragana and katakana (U+3000..U+30FF); CJK ideographs (U+4E00..U+9FFF);
    // and full- and half-width forms (U+FF00..U+FFEF).
    return (unit >= 0x20 && unit < 0x7F) || unit == 0x09 || unit == 0x0A || unit == 0x0D ||
           (unit >= 0xA0 && unit < 0x250) || (unit >= 0x3000 && unit < 0x3100) || (unit >= 0x4E00 && unit < 0xA000) ||
           (unit >= 0xFF00 && unit < 0xFFF0);
}

// Whether the units in this order look like UTF-16 text at all.
bool LooksLikeUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, bool anyZero) {
    std::size_t text = 0, kana = 0;
    const std::size_t units = size / 2;
    for (std::size_t i = 0; i < units; ++i) {
        // The byte order decides which byte of the pair is the high one: little endian puts it
        // second.
        const unsigned high = bytes[2 * i + (bigEndian ? 0 : 1)], low = bytes[2 * i + (bigEndian ? 1 : 0)];
        const std::uint32_t unit = high << 8 | low;
        text += IsTextUnit(unit) ? 1 : 0;
        // Counts units in U+30xx, where Japanese punctuation and kana lie.
        kana += high == 0x30 ? 1 : 0;
    }
    // At least seven in eight units must be text: 100 units need 88, since 87*8=696 < 700. Without
    // any NUL byte, at least a quarter of the units must also be U+30xx.
    return text * 8 >= units * 7 && (anyZero || kana * 4 >= units);
}

// The cost of a reading under the models that weigh it, every character
// counted; kImpossible when the bytes are no text in it.
template <class Decoder>
long long ReadingCost(const TextModel& model, Decoder& decoder, const unsigned char* bytes, std::size_t size,
                      bool japanese, bool european, unsigned halfWidthEntry = kRareHalfWidthEntryCost) {
    ModelScore asJapanese, asEuropean;
    asJapanese.Start(model, TextLanguage::Japanese, true, halfWidthEntry);
    asEuropean.Start(model, TextLanguage::European, true);
    // The sink feeds the chosen language's score, plus the European score as a second when both
    // languages are weighed.
    ScoreSink sink(japanese ? &asJapanese : &asEuropean, japanese && european ? &asEuropean : nullptr);
    if (!FeedDecoder(decoder, bytes, bytes + size, sink))
        return kImpossible;
    if (japanese && european) {
        const long long best = asJapanese.Cost() < asEuropean.Cost() ? asJapanese.Cost() : asEuropean.Cost();
        return best + 8; // one bit for the choice of language
    }
    // A reading weighed as European only is charged kUnconvertedEncodingCost on top.
    return japanese ? asJapanese.Cost() : kUnconvertedEncodingCost + asEuropean.Cost();
}

long long Least(long long a, long long b) {
    return a < b ? a : b;
}

} // namespace

Utf16Verdict GuessUtf16WithoutMark(const JapaneseTables& tables, const unsigned char* start, std::size_t size) {
    // Only the first kUtf16GuessBytes are weighed, cut to whole units: 4097 bytes become 4096, and
    // 7 become 6.
    size = (size < kUtf16GuessBytes ? size : kUtf16GuessBytes) & ~static_cast<std::size_t>(1);
    // Fewer than two units are too little to judge.
    if (size < 4)
        return Utf16Verdict::NotUtf16;
    const bool anyZero = ContainsNul(start, size);
    const bool little = LooksLikeUtf16(start, size, false, anyZero);
    const bool big = LooksLikeUtf16(start, size, true, anyZero);
    if (!little && !big)
        return Utf16Verdict::NotUtf16;

    const TextModel& model = tables.Model();
    Utf16Decoder<false> littleDecoder;
    Utf16Decoder<true> bigDecoder;
    const long long littleCost = little ? ReadingCost(model, littleDecoder, start, size, true, true) : kImpossible;
    const long long bigCost = big ? ReadingCost(model, bigDecoder, start, size, true, true) : kImpossible;
    long long eightBitCost = kImpossible;
    // With a NUL byte, every 8-bit reading is skipped and stays kImpossible.
    if (!anyZero) {
        Utf8Decoder utf8;
        Cp932Decoder cp932(tables.Cp932(), tables.AsciiIsItself());
        EucJpDecoder eucJp(tables.Cp932());
        Iso2022JpDecoder iso2022Jp(tables.Cp932());
        Windows1252Decoder windows1252;
        eightBitCost = ReadingCost(model, utf8, start, size, true, true);
        // CP932 is weighed as Japanese only, with a half-width entry cost of 0 instead of the
        // default.
        eightBitCost = Least(eightBitCost, ReadingCost(model, cp932, start, size, true, false, 0));
        eightBitCost = Least(eightBitCost, ReadingCost(model, eucJp, start, size, true, false));
        eightBitCost = Least(eightBitCost, ReadingCost(model, iso2022Jp, start, size, true, false));
        eightBitCost = Least(eightBitCost, ReadingCost(model, windows1252, start, size, false, true));
    }
    // Each verdict needs its reading to be cheaper by kDecisionMargin than both others; the 8-bit
    // readings are checked first.
    if (eightBitCost + kDecisionMargin <= Least(littleCost, bigCost))
        return Utf16Verdict::NotUtf16;
    if (littleCost + kDecisionMargin <= Least(bigCost, eightBitCost))
        return Utf16Verdict::LittleEndian;
    if (bigCost + kDecisionMargin <= Least(littleCost, eightBitCost))
        return Utf16Verdict::BigEndian;
    // With a NUL byte, text is UTF-16 or nothing: the 8-bit readings end
    // it as no text.
    return anyZero ? Utf16Verdict::NotUtf16 : Utf16Verdict::CannotTell;
}

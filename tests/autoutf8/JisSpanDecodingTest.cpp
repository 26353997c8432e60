// The span loops of EUC-JP and ISO-2022-JP (EucJpDecoding.h,
// Iso2022JpDecoding.h) against the decoders of one character at a time
// (TextDecoders.h), with the same tables: the same verdict, bytes out and
// place where each stops, for every kind of character, escape and fault
// at every place of a 64-byte block (behind ASCII and behind pairs), at
// the end of a span (final or not), and for spans split at every offset.
// EUC-JP goes through the loop with and without its wide blocks.
#include "JisSpanDecoding.h"
#include "TestJapaneseTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Describe(const SpanDecoded& decoded) {
    return "result " + std::to_string(decoded.result) + ", consumed " + std::to_string(decoded.consumed) +
           ", " + std::to_string(decoded.out.size()) + " bytes out";
}

enum class Encoding { EucJp, Iso2022Jp };

// The text decoded whole, and split in two spans at split (the second
// goes on from what the first left unfinished), against the decoder fed
// one character at a time.
void ExpectSameDecoding(Encoding encoding, const std::string& text, const std::string& what,
                        std::size_t split = std::string::npos) {
    const JapaneseTables& tables = *TestJapaneseTables();
    for (bool final : {false, true}) {
        const std::string label = what + (final ? ", final" : ", more to come");
        if (encoding == Encoding::EucJp) {
            EucJpDecoder decoder(tables.Cp932());
            const SpanDecoded expected = DecodeStepwise(decoder, text, final);
            for (bool wide : {false, true}) {
                const SpanDecoded decoded = DecodeEucJpSpan(tables, text, final, wide);
                EXPECT_TRUE(decoded == expected) << label << (wide ? ", wide" : "") << ": "
                                                 << Describe(decoded) << " against " << Describe(expected);
            }
        } else {
            Iso2022JpDecoder stepDecoder(tables.Cp932()), spanDecoder(tables.Cp932());
            const SpanDecoded expected = DecodeStepwise(stepDecoder, text, final);
            const SpanDecoded decoded = DecodeIso2022JpSpan(tables, spanDecoder, text, final);
            EXPECT_TRUE(decoded == expected)
                << label << ": " << Describe(decoded) << " against " << Describe(expected);
            EXPECT_EQ(stepDecoder.ReadsAscii(), spanDecoder.ReadsAscii()) << label;
            EXPECT_EQ(stepDecoder.ReadsJis0208(), spanDecoder.ReadsJis0208()) << label;
        }
    }
    if (split > text.size())
        return;
    const JapaneseTables& t = tables;
    Iso2022JpDecoder stepDecoder(t.Cp932()), spanDecoder(t.Cp932());
    EucJpDecoder eucDecoder(t.Cp932());
    const SpanDecoded expected = encoding == Encoding::EucJp ? DecodeStepwise(eucDecoder, text, true)
                                                             : DecodeStepwise(stepDecoder, text, true);
    const std::string head = text.substr(0, split);
    const SpanDecoded first = encoding == Encoding::EucJp ? DecodeEucJpSpan(t, head, false, true)
                                                          : DecodeIso2022JpSpan(t, spanDecoder, head, false);
    SpanDecoded whole = first;
    if (first.result == AUTO_TO_UTF8_OK) {
        const std::string rest = text.substr(first.consumed);
        const SpanDecoded second = encoding == Encoding::EucJp
                                       ? DecodeEucJpSpan(t, rest, true, true)
                                       : DecodeIso2022JpSpan(t, spanDecoder, rest, true);
        whole = {second.result, first.consumed + second.consumed, first.out + second.out};
    }
    EXPECT_TRUE(whole == expected) << what << ", split at " << split << ": " << Describe(whole) << " against "
                                   << Describe(expected);
}

// Characters and faults of EUC-JP; those cut short end a text.
const char* const kEucJpPieces[] = {
    "a", "\r\n", "0123456789abcdef0123456789abcdef",
    "\xA4\xA2",     // あ
    "\xB0\xA1",     // 亜
    "\xA1\xC1",     // ～ through code page 932
    "\xA6\xC1",     // α: two bytes of UTF-8
    "\xAD\xA1",     // ①: NEC row 13
    "\xF9\xA1",     // 纊: row 89
    "\x8E\xB1",     // ｱ: half-width katakana
    "\x8F\xB0\xA1", // 丂: JIS X 0212
    "\x8F\xA2\xB7", // ～: JIS X 0212
    // faults, from kEucJpFaultsFrom on
    "\xA4\x41", "\xA9\xA1", "\x8E\xE0", "\x8E\x41", "\x8F\xA1\xA1", "\x8F\x41\xA1", "\x8F\xB0\x41", "\x80",
    "\xA0", "\xFF", "\xFE\xFE", "\xA4", "\x8E", "\x8F", "\x8F\xB0",
    "" // NUL, as the one byte of its string
};

const std::size_t kEucJpFaultsFrom = 12;

std::string EucJpPiece(std::size_t index) {
    const char* piece = kEucJpPieces[index];
    return *piece == 0 ? std::string(1, '\0') : std::string(piece);
}

// Characters, escapes and faults of ISO-2022-JP, each met after ASCII and
// inside a run of pairs.
const char* const kIso2022JpPieces[] = {
    "a", "\r\n", " ", "0123456789abcdef0123456789abcdef",
    "\x30\x21",               // 亜 after ESC $ B, "0!" after ESC ( B
    "\x1B$B\x24\x22\x1B(B",   // あ
    "\x1B$@\x2D\x21\x79\x21", // ①, 纊
    "\x1B$B\x21\x41",         // ～ through code page 932
    "\x1B(J\\~",              // the backslash and the tilde
    "\x1B(I\x31\x5F",         // ｱ ﾟ
    "\x0E\x31\x0F",           // ｱ between SO and SI
    "\x1B$(D\x30\x21\x1B(B",  // 丂: JIS X 0212
    "\x1B(B", "\x1B$B",
    // faults (or, for SO and SI alone, what makes the text after them one), from kIso2022JpFaultsFrom on
    "\x0E", "\x0F", "\x80", "\xA4\xA2", "\x1B(Z", "\x1B$Z", "\x1B$(Z", "\x1B*", "\x1B$B\x29\x21",
    "\x1B$B\x30\x7F", "\x1B$B\x30\x0A", "\x1B(I\x60", "\x1B", "\x1B$", "\x1B$(", "\x1B(",
    "" // NUL
};

const std::size_t kIso2022JpFaultsFrom = 14;

std::string Iso2022JpPiece(std::size_t index) {
    const char* piece = kIso2022JpPieces[index];
    return *piece == 0 ? std::string(1, '\0') : std::string(piece);
}

class JisSpanDecodingTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestJapaneseTables()); }
};

TEST_F(JisSpanDecodingTest, EucJpEveryPieceAtEveryPlaceOfABlock) {
    for (std::size_t p = 0; p < std::size(kEucJpPieces); ++p) {
        const std::string piece = EucJpPiece(p);
        for (std::size_t before = 0; before < 130; ++before) {
            std::string pairs;
            for (std::size_t i = 0; i < before; ++i)
                pairs += i % 5 == 4 ? "\x8E\xB1" : "\xA4\xA2";
            for (const std::string& front : {std::string(before, 'x'), pairs}) {
                const std::string what = "piece " + std::to_string(p) + " behind " + std::to_string(before);
                ExpectSameDecoding(Encoding::EucJp, front + piece, what + ", last");
                ExpectSameDecoding(Encoding::EucJp, front + piece + std::string(70, 'y'), what);
                ExpectSameDecoding(Encoding::EucJp, front + piece + pairs + "z", what + ", pairs after");
            }
        }
        if (HasFailure())
            return;
    }
}

TEST_F(JisSpanDecodingTest, Iso2022JpEveryPieceAtEveryPlaceOfABlock) {
    for (std::size_t p = 0; p < std::size(kIso2022JpPieces); ++p) {
        const std::string piece = Iso2022JpPiece(p);
        for (std::size_t before = 0; before < 70; ++before) {
            std::string pairs = "\x1B$B";
            for (std::size_t i = 0; i < before; ++i)
                pairs += "\x30\x21";
            for (const std::string& front : {std::string(before, 'x'), pairs}) {
                const std::string what = "piece " + std::to_string(p) + " behind " + std::to_string(before);
                ExpectSameDecoding(Encoding::Iso2022Jp, front + piece, what + ", last");
                ExpectSameDecoding(Encoding::Iso2022Jp, front + piece + "\x1B(B" + std::string(70, 'y'),
                                   what);
                ExpectSameDecoding(Encoding::Iso2022Jp, front + piece + "\x24\x22\x24\x22\n",
                                   what + ", pairs after");
            }
        }
        if (HasFailure())
            return;
    }
}

TEST_F(JisSpanDecodingTest, RandomMixesSplitAtEveryOffset) {
    std::mt19937 random(2022);
    for (Encoding encoding : {Encoding::EucJp, Encoding::Iso2022Jp}) {
        const bool euc = encoding == Encoding::EucJp;
        const std::size_t count = euc ? std::size(kEucJpPieces) : std::size(kIso2022JpPieces);
        const std::size_t characters = euc ? kEucJpFaultsFrom : kIso2022JpFaultsFrom;
        // Characters only, but for a quarter of the texts, which may have
        // faults too.
        for (int round = 0; round < 2000 && !HasFailure(); ++round) {
            std::string text;
            const std::size_t pieces = random() % 60;
            for (std::size_t i = 0; i < pieces; ++i) {
                const std::size_t index = random() % (round % 4 == 0 ? count : characters);
                text += euc ? EucJpPiece(index) : Iso2022JpPiece(index);
            }
            const std::string what = "round " + std::to_string(round);
            ExpectSameDecoding(encoding, text, what, random() % (text.size() + 1));
            if (round % 50 == 0)
                for (std::size_t split = 0; split <= text.size(); ++split)
                    ExpectSameDecoding(encoding, text, what, split);
        }
    }
}

} // namespace

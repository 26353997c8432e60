// The wide decoding loop against the one of a character at a time, with
// the same table: the same bytes out, the same end and the same place where
// each stops, for texts built to put every kind of character at every place
// of its 64-byte blocks. Skipped on a processor without the instructions.
#include "Cp932Decoding.h"
#include "Cp932WideDecoding.h"
#include "TestCp932Table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Decoded {
    Cp932DecodeEnd how;
    std::size_t consumed;
    std::string out;
};

template <bool kNulIsNoText> Decoded Decode(const std::string& text, bool wide) {
    const Cp932Table& table = *TestCp932Table();
    // Room for three bytes per byte and the four more the loops may store.
    std::vector<unsigned char> out(3 * text.size() + 4);
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* in = begin;
    unsigned char* outAt = out.data();
    const Cp932DecodeEnd how = wide ? DecodeCp932Wide<kNulIsNoText>(table, in, begin + text.size(), outAt)
                                    : DecodeCp932<kNulIsNoText>(table, true, in, begin + text.size(), outAt);
    return {
        how, static_cast<std::size_t>(in - begin),
        std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(outAt - out.data()))};
}

template <bool kNulIsNoText> void ExpectSameDecoding(const std::string& text, const std::string& what) {
    const Decoded plain = Decode<kNulIsNoText>(text, false);
    const Decoded wide = Decode<kNulIsNoText>(text, true);
    EXPECT_EQ(plain.how, wide.how) << what;
    EXPECT_EQ(plain.consumed, wide.consumed) << what;
    EXPECT_EQ(plain.out, wide.out) << what;
}

void ExpectSameDecodings(const std::string& text, const std::string& what) {
    ExpectSameDecoding<false>(text, what + " (NUL a character)");
    ExpectSameDecoding<true>(text, what + " (NUL no text)");
}

class Cp932WideDecodingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, TestCp932Table());
        if (!Cp932WideDecodingSuits(*TestCp932Table()))
            GTEST_SKIP() << "this processor has no wide decoding";
    }
};

// Pieces of text of every kind the loops tell apart.
const char* const kPieces[] = {
    "a",        "\r\n", "\t",
    "\x82\xA0", // あ: a lead byte and a second byte above 0x80
    "\x83\x41", // ア: a second byte below 0x80
    "\x81\x81", // ＝: a second byte that is itself a lead byte
    "\x88\x9F", // 亜
    "\xE0\x40", // a lead byte from the upper range
    "\x87\x40", // ①: NEC row 13
    "\xFA\x40", // ⅰ: IBM extension
    "\x83\xBF", // α: a character of two UTF-8 bytes
    "\xB1",     // ｱ: half-width katakana, a byte of its own above 0x80
    "\x80",     "\xA0", "\xFD", "0123456789abcdef0123456789abcdef",
};

TEST_F(Cp932WideDecodingTest, EveryPieceAtEveryPlaceOfABlock) {
    // Each piece behind every number of ASCII bytes and of pairs, so that it
    // meets each place of a block and each parity of a run of lead bytes.
    for (const char* piece : kPieces) {
        for (std::size_t before = 0; before < 130; ++before) {
            const std::string ascii(before, 'x');
            std::string pairs;
            for (std::size_t i = 0; i < before; ++i)
                pairs += "\x81\x81";
            for (const std::string& front : {ascii, pairs}) {
                const std::string text = front + piece + std::string(70, 'y');
                ExpectSameDecodings(text,
                                    std::string("piece ") + piece + " behind " + std::to_string(before));
            }
        }
    }
}

TEST_F(Cp932WideDecodingTest, StopsWhereTheOtherLoopStops) {
    const std::string nul(1, '\0');
    for (const std::string& fault : {std::string("\x81\x7F"), std::string("\x85\x40"), nul}) {
        for (std::size_t before = 0; before < 200; ++before) {
            std::string text;
            for (std::size_t i = 0; i < before; ++i)
                text += i % 3 == 0 ? "\x82\xA0" : "a";
            text += fault + std::string(100, 'z');
            ExpectSameDecodings(text, "fault after " + std::to_string(before));
        }
    }
    // A lead byte as the very last byte: unfinished.
    for (std::size_t size = 60; size < 200; ++size)
        ExpectSameDecodings(std::string(size, 'q') + "\x82", "lead byte last after " + std::to_string(size));
}

TEST_F(Cp932WideDecodingTest, RandomMixesOfEveryKind) {
    std::mt19937 random(932);
    const std::size_t pieces = sizeof kPieces / sizeof kPieces[0];
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t count = random() % 200;
        for (std::size_t i = 0; i < count; ++i)
            text += kPieces[random() % pieces];
        // Now and then a fault somewhere in the text.
        if (round % 4 == 0 && !text.empty()) {
            const std::string faults[] = {"\x81\x7F", "\x85\x40", std::string(1, '\0'), "\x81"};
            text.insert(random() % text.size(), faults[random() % 4]);
        }
        ExpectSameDecodings(text, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

} // namespace

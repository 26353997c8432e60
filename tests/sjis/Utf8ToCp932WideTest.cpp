// SjisDll's core with its wide loop against the same core without it, with
// the same table: the same verdict, the same bytes out and the same place
// where each stops, for every kind of character and fault at every place
// of a block. Skipped on a processor without the wide instructions.
#include "TestCp932EncodeTable.h"
#include "Utf8Pieces.h"
#include "Utf8ToCp932.h"
#include "Utf8ToCp932Wide.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Converted {
    int result;
    std::size_t consumed;
    std::string out;
};

Converted Convert(const std::string& text, bool wide, bool final) {
    Utf8ToCp932Span span(*TestCp932EncodeTable(), wide);
    std::vector<unsigned char> out(text.size() + SpanConverter::kOutputSlack);
    std::size_t written = 0, consumed = 0;
    const int result = span.ConvertSpan(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                        true, final, out.data(), &written, &consumed);
    return {result, consumed, std::string(reinterpret_cast<const char*>(out.data()), written)};
}

void ExpectSameConversion(const std::string& text) {
    for (bool final : {false, true}) {
        const Converted plain = Convert(text, false, final);
        const Converted wide = Convert(text, true, final);
        EXPECT_EQ(plain.result, wide.result) << text;
        EXPECT_EQ(plain.consumed, wide.consumed) << text;
        EXPECT_EQ(plain.out, wide.out) << text;
    }
}

class Utf8ToCp932WideTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, TestCp932EncodeTable());
        if (!Utf8ToCp932WideSuits(*TestCp932EncodeTable()))
            GTEST_SKIP() << "this processor has no wide loop";
    }
};

TEST_F(Utf8ToCp932WideTest, EveryCharacterAndFaultAtEveryPlaceOfABlock) {
    ForEveryPlaceOfABlock(Utf8CharacterPieces(), ExpectSameConversion);
    ForEveryPlaceOfABlock(Utf8FaultPieces(), ExpectSameConversion);
}

TEST_F(Utf8ToCp932WideTest, RandomMixesOfEveryKind) {
    std::mt19937 random(932);
    for (int round = 0; round < 3000 && !HasFailure(); ++round)
        ExpectSameConversion(RandomUtf8Text(random, round % 4 == 0));
}

TEST_F(Utf8ToCp932WideTest, AByteOrderMarkIsDroppedBeforeTheBlocks) {
    ExpectSameConversion("\xEF\xBB\xBF" + std::string(200, 'a') + "\xE3\x81\x82");
}

} // namespace

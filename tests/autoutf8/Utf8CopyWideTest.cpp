// AutoUtf8Dll's copy of UTF-8 with its wide loop against the same copy
// without it: the same verdict, the same bytes out and the same place where
// each stops, for every kind of character and fault at every place of a
// block. Skipped on a processor without the wide instructions.
#include "AutoToUtf8.h"
#include "Utf8Copy.h"
#include "Utf8Pieces.h"
#include "WideInstructions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Copied {
    int result;
    std::size_t consumed;
    std::string out;
};

Copied Copy(const std::string& text, bool wide, bool final) {
    std::vector<unsigned char> out(3 * text.size() + 4);
    std::size_t written = 0, consumed = 0;
    const int result = CopyUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), final,
                                out.data(), &written, &consumed, wide);
    return {result, consumed, std::string(reinterpret_cast<const char*>(out.data()), written)};
}

void ExpectSameCopy(const std::string& text) {
    for (bool final : {false, true}) {
        const Copied plain = Copy(text, false, final);
        const Copied wide = Copy(text, true, final);
        EXPECT_EQ(plain.result, wide.result) << text;
        EXPECT_EQ(plain.consumed, wide.consumed) << text;
        EXPECT_EQ(plain.out, wide.out) << text;
    }
}

class Utf8CopyWideTest : public testing::Test {
protected:
    void SetUp() override {
        if (!WideInstructionsAvailable())
            GTEST_SKIP() << "this processor has no wide loop";
    }
};

TEST_F(Utf8CopyWideTest, EveryCharacterAndFaultAtEveryPlaceOfABlock) {
    ForEveryPlaceOfABlock(Utf8CharacterPieces(), ExpectSameCopy);
    ForEveryPlaceOfABlock(Utf8FaultPieces(), ExpectSameCopy);
}

TEST_F(Utf8CopyWideTest, RandomMixesOfEveryKind) {
    std::mt19937 random(8);
    for (int round = 0; round < 3000 && !HasFailure(); ++round)
        ExpectSameCopy(RandomUtf8Text(random, round % 4 == 0));
}

} // namespace

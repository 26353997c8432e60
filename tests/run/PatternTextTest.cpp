/*
 * Checks SplitPatternText against the shared code page 932 cases, then with no lead bytes, where
 * the same text splits at every semicolon.
 */
#include "PatternCases.h"
#include "PatternText.h"

#include <gtest/gtest.h>

namespace {

// The lead bytes of code page 932, as the system reports them.
bool IsCodePage932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

TEST(PatternText, SplitsOnlyOnSeparatorsThatAreCharactersOfTheirOwn) {
    for (const PatternCase& c : kPatternCases)
        EXPECT_EQ(c.patterns, SplitPatternText(c.text, IsCodePage932LeadByte)) << "\"" << c.text << "\"";
}

TEST(PatternText, WithoutLeadBytesEverySemicolonSeparates) {
    auto noLeadBytes = [](unsigned char) { return false; };
    // With no lead bytes, 0x81 is a character of its own, so the ';' after it separates: three
    // pieces instead of two.
    EXPECT_EQ((std::vector<std::string>{"\x81", "x", "y"}), SplitPatternText("\x81;x;y", noLeadBytes));
}

} // namespace

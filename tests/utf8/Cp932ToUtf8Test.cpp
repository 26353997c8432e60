// The conversion core with the system's table (TestCp932Table.h), on text
// in memory, at read sizes small enough to split pairs of bytes at every
// place.
#include "Cp932Cases.h"
#include "Cp932ToUtf8.h"
#include "MemoryStreams.h"
#include "TestCp932Table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Converted {
    int result;
    std::string text;
};

class Cp932ToUtf8Test : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestCp932Table()); }

    static Converted Convert(const std::string& source, std::size_t readSize) {
        Cp932ToUtf8 converter(*TestCp932Table(), readSize);
        EXPECT_TRUE(converter.Ready());
        TextReader reader(source);
        TextWriter writer;
        int result = converter.Run(reader, writer);
        return {result, writer.m_text};
    }
};

const std::size_t kReadSizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, Cp932ToUtf8::kDefaultReadSize};

TEST_F(Cp932ToUtf8Test, ConvertsEveryValidCaseAtEveryReadSize) {
    for (const Cp932Case& c : kValidCases) {
        for (std::size_t readSize : kReadSizes) {
            Converted converted = Convert(c.source, readSize);
            EXPECT_EQ(CP932_TO_UTF8_OK, converted.result) << c.name << ", reads of " << readSize;
            EXPECT_EQ(c.expected, converted.text) << c.name << ", reads of " << readSize;
        }
    }
}

TEST_F(Cp932ToUtf8Test, RefusesEveryInvalidCaseAtEveryReadSize) {
    for (const Cp932Case& c : kInvalidCases) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(CP932_TO_UTF8_NOT_CP932, Convert(c.source, readSize).result)
                << c.name << ", reads of " << readSize;
    }
}

TEST_F(Cp932ToUtf8Test, PutsPairsSplitBetweenReadsTogetherAtEveryOffset) {
    // Pairs whose second bytes look like ASCII, like lead bytes and like
    // half-width katakana, behind runs of ASCII of every length: every
    // pair straddles every place of a read, also after runs copied eight
    // bytes at a time.
    const std::string pairs = "\x83\x5C\x88\x9F\x81\x40\x93\xFA\xED\x40\xB6";
    const std::string converted = "\xE3\x82\xBD\xE4\xBA\x9C\xE3\x80\x80\xE6\x97\xA5\xE7\xBA\x8A\xEF\xBD\xB6";
    for (std::size_t readSize = 1; readSize <= 11; ++readSize) {
        for (std::size_t ascii = 0; ascii <= 2 * readSize + 8; ++ascii) {
            std::string lead(ascii, 'a');
            Converted result = Convert(lead + pairs + lead + pairs, readSize);
            EXPECT_EQ(CP932_TO_UTF8_OK, result.result) << ascii << " bytes of ASCII, reads of " << readSize;
            EXPECT_EQ(lead + converted + lead + converted, result.text)
                << ascii << " bytes of ASCII, reads of " << readSize;
        }
    }
}

TEST_F(Cp932ToUtf8Test, LeadByteEndingTheInputIsRefusedWhereverTheReadsEnd) {
    for (std::size_t readSize = 1; readSize <= 9; ++readSize) {
        for (std::size_t ascii = 0; ascii <= readSize; ++ascii)
            EXPECT_EQ(CP932_TO_UTF8_NOT_CP932,
                      Convert(std::string(ascii, 'a') + "\x88\x9F\x88", readSize).result)
                << ascii << " bytes of ASCII, reads of " << readSize;
    }
}

TEST_F(Cp932ToUtf8Test, ReadAndWriteFailuresAreReported) {
    const std::string text = std::string(100, 'a') + "\x88\x9F";
    Cp932ToUtf8 converter(*TestCp932Table(), 16);
    TextReader failingReader(text, 32);
    TextWriter writer;
    EXPECT_EQ(CP932_TO_UTF8_READ_FAILED, converter.Run(failingReader, writer));
    EXPECT_EQ(std::string(32, 'a'), writer.m_text) << "what was read before is written";

    TextReader reader(text);
    TextWriter failingWriter(true);
    EXPECT_EQ(CP932_TO_UTF8_WRITE_FAILED, converter.Run(reader, failingWriter));
    EXPECT_EQ(16u, failingWriter.m_text.size()) << "nothing after the first failed write";
}

} // namespace

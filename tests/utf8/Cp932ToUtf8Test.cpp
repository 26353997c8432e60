// The conversion core with the system's table (TestCp932Table.h), on text
// in memory, at read sizes small enough to split pairs of bytes at every
// place.
#include "Cp932Cases.h"
#include "Cp932ToUtf8.h"
#include "MemoryStreams.h"
#include "TestCp932Table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Converted {
    int result;
    std::string text;
};

class Cp932ToUtf8Test : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestCp932Table()); }

    // sourceSize: what the converter is told the source's size is; a large
    // one lets it convert by two threads.
    static Converted Convert(const std::string& source, std::size_t readSize,
                             unsigned long long sourceSize = 0) {
        Cp932ToUtf8 converter(*TestCp932Table(), readSize, sourceSize);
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

// A text of several blocks of the default read size, of lines of every
// valid case, with a long run of pairs (no byte below 0x40, so nowhere to
// cut) across the end of the first block and a few more.
std::string LargeText() {
    const std::size_t block = Cp932ToUtf8::kDefaultReadSize;
    std::string text;
    for (std::size_t line = 0; text.size() < 3 * block + 12345; ++line) {
        if (line % 500 == 0 || (text.size() > block - 6000 && text.size() < block)) {
            for (int i = 0; i < 3000; ++i)
                text += "\x88\x9F\x83\x5C";
        }
        text += kValidCases[line % (sizeof kValidCases / sizeof kValidCases[0])].source;
        text += "\r\n";
    }
    return text;
}

TEST_F(Cp932ToUtf8Test, LargeTextByTwoThreadsComesOutAsByOne) {
    const std::string text = LargeText();
    Converted alone = Convert(text, Cp932ToUtf8::kDefaultReadSize);
    Converted shared = Convert(text, Cp932ToUtf8::kDefaultReadSize, text.size());
    ASSERT_EQ(CP932_TO_UTF8_OK, alone.result);
    EXPECT_EQ(CP932_TO_UTF8_OK, shared.result);
    EXPECT_TRUE(alone.text == shared.text) << "the two differ";
}

TEST_F(Cp932ToUtf8Test, LargeTextByTwoThreadsIsRefusedWhereverTheFaultLies) {
    // A byte that is no character, or a lead byte with no second byte, put
    // in at the start, inside a block, at and around its ends, around the
    // first place a block may be cut and last; behind a line end, so that
    // it is a fault also where it splits a pair.
    const std::string text = LargeText();
    const std::size_t block = Cp932ToUtf8::kDefaultReadSize;
    for (std::size_t at :
         {std::size_t(0), std::size_t(1000), block - 2, block - 1, block, block + 1, 2 * block - 4096,
          2 * block + 4095, 2 * block + 4096, 2 * block + 77777, text.size() - 1}) {
        for (const char* fault : {"\n\xA0", "\n\x88\n"}) {
            std::string faulty = text;
            faulty.insert(at, fault);
            EXPECT_EQ(CP932_TO_UTF8_NOT_CP932, Convert(faulty, block, faulty.size()).result)
                << "at " << at << ", fault of " << std::strlen(fault) << " bytes";
        }
    }
    EXPECT_EQ(CP932_TO_UTF8_NOT_CP932, Convert(text + "\x88", block, text.size() + 1).result)
        << "a lead byte last";
}

TEST_F(Cp932ToUtf8Test, ReadAndWriteFailuresAreReportedByTwoThreads) {
    const std::string text = LargeText();
    Cp932ToUtf8 converter(*TestCp932Table(), Cp932ToUtf8::kDefaultReadSize, text.size());
    TextReader failingReader(text, 2 * Cp932ToUtf8::kDefaultReadSize);
    TextWriter writer;
    EXPECT_EQ(CP932_TO_UTF8_READ_FAILED, converter.Run(failingReader, writer));

    TextReader reader(text);
    TextWriter failingWriter(true);
    EXPECT_EQ(CP932_TO_UTF8_WRITE_FAILED, converter.Run(reader, failingWriter));
}

} // namespace

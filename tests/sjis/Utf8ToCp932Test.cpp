// The conversion core with the system's table (TestCp932EncodeTable.h), on
// text in memory, at read sizes small enough to split sequences at every
// place; and the table itself against the decoding table it comes from.
#include "MemoryStreams.h"
#include "TestCp932EncodeTable.h"
#include "TestCp932Table.h"
#include "Utf8Cases.h"
#include "Utf8ToCp932.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Converted {
    int result;
    std::string text;
};

class Utf8ToCp932Test : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestCp932EncodeTable()); }

    // sourceSize: what the converter is told the source's size is; a large
    // one lets it convert by two threads.
    static Converted Convert(const std::string& source, std::size_t readSize,
                             unsigned long long sourceSize = 0) {
        Utf8ToCp932 converter(*TestCp932EncodeTable(), readSize, sourceSize);
        EXPECT_TRUE(converter.Ready());
        TextReader reader(source);
        TextWriter writer;
        int result = converter.Run(reader, writer);
        return {result, writer.m_text};
    }
};

const std::size_t kReadSizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, Utf8ToCp932::kDefaultReadSize};

TEST_F(Utf8ToCp932Test, ConvertsEveryValidCaseAtEveryReadSize) {
    for (const Cp932Case& c : kUtf8ValidCases) {
        for (std::size_t readSize : kReadSizes) {
            Converted converted = Convert(c.source, readSize);
            EXPECT_EQ(UTF8_TO_CP932_OK, converted.result) << c.name << ", reads of " << readSize;
            EXPECT_EQ(c.expected, converted.text) << c.name << ", reads of " << readSize;
        }
    }
}

TEST_F(Utf8ToCp932Test, RefusesEveryInvalidCaseAtEveryReadSize) {
    for (const Cp932Case& c : kUtf8InvalidCases) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(UTF8_TO_CP932_NOT_CONVERTIBLE, Convert(c.source, readSize).result)
                << c.name << ", reads of " << readSize;
    }
}

TEST_F(Utf8ToCp932Test, PutsSequencesSplitBetweenReadsTogetherAtEveryOffset) {
    // Two- and three-byte sequences, half-width katakana (one byte out) and
    // a second byte 0x5C, behind runs of ASCII of every length: every
    // sequence straddles every place of a read, also after runs copied
    // sixteen bytes at a time.
    const std::string characters = "\xC2\xA7\xE3\x82\xBD\xEF\xBD\xB6\xE6\x97\xA5\xC2\x80\xE3\x80\x9C";
    const std::string converted = "\x81\x98\x83\x5C\xB6\x93\xFA\x80\x81\x60";
    for (std::size_t readSize = 1; readSize <= 19; ++readSize) {
        for (std::size_t ascii = 0; ascii <= 2 * readSize + 16; ++ascii) {
            std::string lead(ascii, 'a');
            Converted result = Convert(lead + characters + lead + characters, readSize);
            EXPECT_EQ(UTF8_TO_CP932_OK, result.result) << ascii << " bytes of ASCII, reads of " << readSize;
            EXPECT_EQ(lead + converted + lead + converted, result.text)
                << ascii << " bytes of ASCII, reads of " << readSize;
        }
    }
}

TEST_F(Utf8ToCp932Test, SequenceCutShortIsRefusedWhereverTheReadsEnd) {
    for (std::size_t readSize = 1; readSize <= 9; ++readSize) {
        for (std::size_t ascii = 0; ascii <= readSize; ++ascii) {
            for (const char* tail : {"\xE6", "\xE6\x97", "\xC2"}) {
                EXPECT_EQ(UTF8_TO_CP932_NOT_CONVERTIBLE,
                          Convert(std::string(ascii, 'a') + "\xE6\x97\xA5" + tail, readSize).result)
                    << ascii << " bytes of ASCII, reads of " << readSize;
                // Cut short by the next character, not by the end.
                EXPECT_EQ(UTF8_TO_CP932_NOT_CONVERTIBLE,
                          Convert(std::string(ascii, 'a') + tail + "\xE6\x97\xA5", readSize).result)
                    << ascii << " bytes of ASCII, reads of " << readSize;
            }
        }
    }
}

TEST_F(Utf8ToCp932Test, ReadAndWriteFailuresAreReported) {
    const std::string text = std::string(100, 'a') + "\xE6\x97\xA5";
    Utf8ToCp932 converter(*TestCp932EncodeTable(), 16);
    TextReader failingReader(text, 32);
    TextWriter writer;
    EXPECT_EQ(UTF8_TO_CP932_READ_FAILED, converter.Run(failingReader, writer));
    EXPECT_EQ(std::string(32, 'a'), writer.m_text) << "what was read before is written";

    TextReader reader(text);
    TextWriter failingWriter(true);
    EXPECT_EQ(UTF8_TO_CP932_WRITE_FAILED, converter.Run(reader, failingWriter));
    EXPECT_EQ(16u, failingWriter.m_text.size()) << "nothing after the first failed write";
}

// A text of several blocks of the default read size, after a byte-order
// mark: lines of every valid case but the byte-order marks, and runs of
// three-byte characters without a byte below 0x80 across the end of the
// first block and a few more.
std::string LargeText() {
    const std::size_t block = Utf8ToCp932::kDefaultReadSize;
    std::string text = "\xEF\xBB\xBF";
    for (std::size_t line = 0; text.size() < 3 * block + 12345; ++line) {
        if (line % 500 == 0 || (text.size() > block - 6000 && text.size() < block)) {
            for (int i = 0; i < 3000; ++i)
                text += "\xE6\x97\xA5\xEF\xBD\xB6";
        }
        const Cp932Case& c = kUtf8ValidCases[line % (sizeof kUtf8ValidCases / sizeof kUtf8ValidCases[0])];
        if (c.source.compare(0, 3, "\xEF\xBB\xBF") != 0)
            text += c.source;
        text += "\r\n";
    }
    return text;
}

TEST_F(Utf8ToCp932Test, LargeTextByTwoThreadsComesOutAsByOne) {
    const std::string text = LargeText();
    Converted alone = Convert(text, Utf8ToCp932::kDefaultReadSize);
    Converted shared = Convert(text, Utf8ToCp932::kDefaultReadSize, text.size());
    ASSERT_EQ(UTF8_TO_CP932_OK, alone.result);
    EXPECT_EQ(UTF8_TO_CP932_OK, shared.result);
    EXPECT_TRUE(alone.text == shared.text) << "the two differ";
    EXPECT_EQ(0u, alone.text.find("\x93\xFA\xB6")) << "the byte-order mark dropped";
}

TEST_F(Utf8ToCp932Test, LargeTextByTwoThreadsIsRefusedWhereverTheFaultLies) {
    // A character without a code, a sequence cut short, a byte that begins
    // none and a byte-order mark after the start, put in at the start,
    // inside a block, at and around its ends, around the first place a
    // block may be cut and last.
    const std::string text = LargeText();
    const std::size_t block = Utf8ToCp932::kDefaultReadSize;
    for (std::size_t at :
         {std::size_t(3), std::size_t(1000), block - 2, block - 1, block, block + 1, 2 * block - 4096,
          2 * block + 4095, 2 * block + 4096, 2 * block + 77777, text.size() - 1}) {
        for (const char* fault : {"\n\xC2\xA5", "\n\xE6\x97\n", "\n\x80", "\n\xEF\xBB\xBF"}) {
            std::string faulty = text;
            faulty.insert(at, fault);
            EXPECT_EQ(UTF8_TO_CP932_NOT_CONVERTIBLE, Convert(faulty, block, faulty.size()).result)
                << "at " << at << ", fault of " << std::strlen(fault) << " bytes";
        }
    }
    EXPECT_EQ(UTF8_TO_CP932_NOT_CONVERTIBLE, Convert(text + "\xE6\x97", block, text.size() + 2).result)
        << "a sequence cut short last";
}

TEST_F(Utf8ToCp932Test, ReadAndWriteFailuresAreReportedByTwoThreads) {
    const std::string text = LargeText();
    Utf8ToCp932 converter(*TestCp932EncodeTable(), Utf8ToCp932::kDefaultReadSize, text.size());
    TextReader failingReader(text, 2 * Utf8ToCp932::kDefaultReadSize);
    TextWriter writer;
    EXPECT_EQ(UTF8_TO_CP932_READ_FAILED, converter.Run(failingReader, writer));

    TextReader reader(text);
    TextWriter failingWriter(true);
    EXPECT_EQ(UTF8_TO_CP932_WRITE_FAILED, converter.Run(reader, failingWriter));
}

// The table against the decoding table it is made from: every character
// that a code stands for has a code, and every code it writes reads back
// as its character, but for the extra mappings, which read back as the
// character code page 932 has for their code.
TEST_F(Utf8ToCp932Test, EveryCodeReadsBackAsItsCharacter) {
    ASSERT_NE(nullptr, TestCp932Table());
    const Cp932EncodeTable& table = *TestCp932EncodeTable();
    const Cp932Table& decoding = *TestCp932Table();
    std::size_t extraCount = 0;
    const ExtraMapping* extras = ExtraMappings(&extraCount);
    for (unsigned character = 0; character < Cp932EncodeTable::kCharacters; ++character) {
        const Cp932EncodeTable::Code code = table.Of(character);
        if (code == Cp932EncodeTable::kNone)
            continue;
        unsigned decoded = 0;
        ASSERT_TRUE(DecodeCode(decoding, code, &decoded)) << std::hex << character;
        if (decoded == character)
            continue;
        bool extra = false;
        for (std::size_t i = 0; i < extraCount; ++i)
            extra = extra || (extras[i].character == character && extras[i].code == code);
        EXPECT_TRUE(extra) << std::hex << "U+" << character << " reads back as U+" << decoded;
        EXPECT_NE(Cp932EncodeTable::kNone, table.Of(decoded)) << std::hex << decoded;
    }
    // Every character that some code stands for has a code.
    std::size_t codes = 0;
    for (unsigned value = 0; value < 0x10000; ++value) {
        // The single bytes, then the pairs from lead byte 0x81 on.
        if (value >= 0x100 && value < 0x8100)
            continue;
        const Cp932EncodeTable::Code code =
            value < 0x100 ? Cp932EncodeTable::SingleByte(static_cast<unsigned char>(value))
                          : static_cast<Cp932EncodeTable::Code>(value);
        unsigned decoded = 0;
        if (DecodeCode(decoding, code, &decoded)) {
            ++codes;
            EXPECT_NE(Cp932EncodeTable::kNone, table.Of(decoded)) << std::hex << value;
        }
    }
    EXPECT_GT(codes, 7900u) << "a whole code page 932";
    for (unsigned surrogate = 0xD800; surrogate <= 0xDFFF; ++surrogate)
        EXPECT_EQ(Cp932EncodeTable::kNone, table.Of(surrogate)) << std::hex << surrogate;
    for (unsigned character : {0xA5u, 0x203Eu, 0xE9u, 0xFEFFu, 0xFFFDu})
        EXPECT_EQ(Cp932EncodeTable::kNone, table.Of(character)) << std::hex << character;
}

} // namespace

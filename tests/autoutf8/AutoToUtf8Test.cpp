// AutoUtf8Dll's conversion core on text in memory: every encoding, the
// choice between encodings that take the same bytes, what is no text, at
// read sizes that split characters and escapes at every place, and with
// held bytes beyond the memory; then AutoConversion, which hands the rest
// of a source to SpanRun once the encoding is known, on large texts that
// two threads convert.
#include "AutoCases.h"
#include "AutoConversion.h"
#include "AutoToUtf8.h"
#include "MemorySpill.h"
#include "MemoryStreams.h"
#include "TestJapaneseTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

struct Converted {
    int result;
    std::string text;
    TextEncoding encoding;
};

// Reads of every small size, and one that takes everything at once.
const std::size_t kReadSizes[] = {1, 2, 3, 4, 5, 7, 16, AutoToUtf8::kDefaultReadSize};

class AutoToUtf8Test : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestJapaneseTables()); }

    // holdMemory 0: as much as the read size.
    static Converted Convert(const std::string& source, std::size_t readSize, std::size_t holdMemory = 0,
                             SpillStore* spill = nullptr) {
        MemorySpill memorySpill;
        AutoToUtf8 converter(*TestJapaneseTables(), readSize, holdMemory != 0 ? holdMemory : readSize,
                             spill != nullptr ? spill : &memorySpill);
        EXPECT_TRUE(converter.Ready());
        TextReader reader(source);
        TextWriter writer;
        int result = converter.Run(reader, writer);
        return {result, writer.m_text, converter.Recognised()};
    }

    static void ExpectConverted(const AutoCase& c) {
        for (std::size_t readSize : kReadSizes) {
            for (std::size_t holdMemory : {std::size_t(0), std::size_t(1)}) {
                Converted converted = Convert(c.source, readSize, holdMemory);
                const std::string label = std::string(c.name) + ", reads of " + std::to_string(readSize) +
                                          (holdMemory == 1 ? ", held in the spill store" : "");
                EXPECT_EQ(AUTO_TO_UTF8_OK, converted.result) << label;
                EXPECT_EQ(c.expected, converted.text) << label;
                EXPECT_EQ(static_cast<int>(c.encoding), static_cast<int>(converted.encoding)) << label;
            }
        }
    }
};

TEST_F(AutoToUtf8Test, ConvertsTextInEveryEncodingAtEveryReadSize) {
    for (const AutoCase& c : kTextCases)
        ExpectConverted(c);
}

TEST_F(AutoToUtf8Test, TakesTheEncodingMoreLikelyAsJapanese) {
    for (const AutoCase& c : kTieCases)
        ExpectConverted(c);
}

TEST_F(AutoToUtf8Test, RefusesWhatCannotBeToldAtEveryReadSize) {
    for (const AutoCase& c : kUndecidedCases) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(AUTO_TO_UTF8_UNDECIDED, Convert(c.source, readSize).result) << c.name << ", reads of " << readSize;
    }
}

TEST_F(AutoToUtf8Test, RefusesWhatIsNoTextAtEveryReadSize) {
    for (const AutoCase& c : kNotTextCases) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(c.source, readSize).result)
                << c.name << ", reads of " << readSize;
    }
}

TEST_F(AutoToUtf8Test, CharactersAndEscapesSplitBetweenReadsAtEveryOffset) {
    // Each encoding's text behind runs of ASCII of every length, twice:
    // every character and escape straddles every place of a read.
    static const struct {
        std::string text;
        std::string converted;
    } texts[] = {
        {"\x93\xFA\x83\x5C\xB6\x81\x40\xED\x40", "日ソｶ　纊"},
        {"\xC6\xFC\x8E\xB6\x8F\xB0\xA1\xA4\xA2", "日ｶ丂あ"},
        {"\xE6\x97\xA5\xEF\xBD\xB6\xF0\x9F\x98\x80", "日ｶ\xF0\x9F\x98\x80"},
        {"\x1B$BF|\x1B(I6\x1B$(D0!\x1B(J\\\x1B(B", "日ｶ丂\\"},
    };
    for (const auto& t : texts) {
        for (std::size_t readSize = 1; readSize <= 9; ++readSize) {
            for (std::size_t ascii = 0; ascii <= 2 * readSize + 3; ++ascii) {
                const std::string lead(ascii, 'a');
                Converted result = Convert(lead + t.text + lead + t.text, readSize);
                EXPECT_EQ(AUTO_TO_UTF8_OK, result.result) << t.converted << ", " << ascii << ", " << readSize;
                EXPECT_EQ(lead + t.converted + lead + t.converted, result.text)
                    << ascii << " bytes of ASCII, reads of " << readSize;
            }
        }
    }
}

TEST_F(AutoToUtf8Test, UtfByteOrderMarksSplitBetweenReads) {
    for (std::size_t readSize = 1; readSize <= 4; ++readSize) {
        EXPECT_EQ("あ", Convert("\xEF\xBB\xBF\xE3\x81\x82", readSize).text) << readSize;
        EXPECT_EQ("あ", Convert(Bytes("\xFF\xFE\x42\x30"), readSize).text) << readSize;
        EXPECT_EQ("あ", Convert(Bytes("\xFE\xFF\x30\x42"), readSize).text) << readSize;
        // Begun like a mark, and none.
        EXPECT_EQ("ｵ", Convert("\xEF\xBD\xB5", readSize).text) << readSize;
        EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert("\xFE\xA1", readSize).result) << readSize;
    }
}

TEST_F(AutoToUtf8Test, AFaultAfterTheEncodingIsKnownIsNoText) {
    // Code page 932 is known after the first characters; a byte that it
    // does not take many reads later is one that no candidate takes.
    const std::string text = std::string(5000, 'a') + "\x93\xFA\x96\x7B" + std::string(20000, 'b');
    for (std::size_t readSize : {std::size_t(7), std::size_t(4096), AutoToUtf8::kDefaultReadSize}) {
        Converted good = Convert(text, readSize);
        EXPECT_EQ(AUTO_TO_UTF8_OK, good.result) << readSize;
        EXPECT_EQ(static_cast<int>(TextEncoding::Cp932), static_cast<int>(good.encoding)) << readSize;
        EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(text + "\xFF", readSize).result) << readSize;
        EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(text + "\x93", readSize).result) << readSize;
        EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(text + std::string(1, '\0'), readSize).result) << readSize;
    }
}

TEST_F(AutoToUtf8Test, ATextSeveralEncodingsTakeIsHeldWholeInTheSpillStore) {
    // EUC-JP kanji whose bytes are also code page 932 half-width katakana,
    // far beyond the memory: it waits, in the spill store, until the lead
    // is looked at (after the first 4 KiB held) and comes out once.
    std::string text, converted;
    for (int i = 0; i < 3000; ++i) {
        text += "\xCA\xD1\xB4\xB9 ";
        converted += "変換 ";
    }
    for (std::size_t readSize : {std::size_t(5), std::size_t(4096)}) {
        MemorySpill spill(7);
        Converted result = Convert(text, readSize, 64, &spill);
        EXPECT_EQ(AUTO_TO_UTF8_OK, result.result) << readSize;
        EXPECT_EQ(static_cast<int>(TextEncoding::EucJp), static_cast<int>(result.encoding)) << readSize;
        EXPECT_TRUE(result.text == converted) << readSize;
        EXPECT_EQ(4096u - 64, spill.Most()) << readSize;
    }
}

TEST_F(AutoToUtf8Test, HeldBytesBeyondTheMemoryWithoutASpillStoreFail) {
    const std::string text = std::string(100, 'a') + "\xCA\xD1\xB4\xB9" + std::string(100, 'b');
    AutoToUtf8 converter(*TestJapaneseTables(), 16, 8, nullptr);
    TextReader reader(text);
    TextWriter writer;
    EXPECT_EQ(AUTO_TO_UTF8_WRITE_FAILED, converter.Run(reader, writer));
}

TEST_F(AutoToUtf8Test, ALongIso2022JpTextIsTakenOnceItLeadsNotHeldToTheEnd) {
    // Every other reading takes ISO-2022-JP's bytes as ASCII to the end:
    // the encoding is taken at the first look at the lead, so 4 KiB of
    // memory for held bytes and no spill store are enough.
    std::string text, converted;
    for (int i = 0; i < 2000; ++i) {
        text += "\x1B$B$3$l$OJQ49$N%F%9%H$G$9!#\x1B(B line\n";
        converted += "これは変換のテストです。 line\n";
    }
    for (std::size_t readSize : {std::size_t(5), AutoToUtf8::kDefaultReadSize}) {
        AutoToUtf8 converter(*TestJapaneseTables(), readSize, 4096, nullptr);
        TextReader reader(text);
        TextWriter writer;
        EXPECT_EQ(AUTO_TO_UTF8_OK, converter.Run(reader, writer)) << readSize;
        EXPECT_EQ(static_cast<int>(TextEncoding::Iso2022Jp), static_cast<int>(converter.Recognised())) << readSize;
        EXPECT_TRUE(writer.m_text == converted) << readSize;
    }
}

TEST_F(AutoToUtf8Test, AnsiEscapesAreWrittenAsTheyAreOnceIso2022JpDropsOut) {
    // ESC begins a held stretch while ISO-2022-JP is a candidate; once it
    // is not, the held ASCII goes out and code page 932 is found later.
    const std::string text = "\x1B[1m" + std::string(10000, 'x') + "\x1B[0m\n\x93\xFA\x96\x7B";
    for (std::size_t readSize : {std::size_t(3), AutoToUtf8::kDefaultReadSize}) {
        Converted result = Convert(text, readSize);
        EXPECT_EQ(AUTO_TO_UTF8_OK, result.result);
        EXPECT_TRUE(result.text == "\x1B[1m" + std::string(10000, 'x') + "\x1B[0m\n日本") << readSize;
        EXPECT_EQ(static_cast<int>(TextEncoding::Cp932), static_cast<int>(result.encoding)) << readSize;
    }
}

TEST_F(AutoToUtf8Test, ValidIso2022JpEscapesAreNeverWrittenAsTheyAre) {
    // A line of a keyboard chart (box lines and odd kana): valid
    // ISO-2022-JP that reads as unlikely Japanese. Whatever the model makes
    // of it, the escapes are not taken for plain ASCII.
    const std::string chart = "\x1B$B(\"$q$%(\"$S!<(\"$:$m(\"$V$d(\"\x1B(B \x1B$B(\"$W$L(\"$>$f(\"\x1B(B\n";
    for (std::size_t readSize : {std::size_t(1), std::size_t(7), AutoToUtf8::kDefaultReadSize}) {
        Converted result = Convert(chart, readSize);
        if (result.result == AUTO_TO_UTF8_OK)
            EXPECT_EQ("│ゑぅ│びー│ずろ│ぶや│ │ぷぬ│ぞゆ│\n", result.text) << readSize;
        else
            EXPECT_EQ(AUTO_TO_UTF8_UNDECIDED, result.result) << readSize;
    }
}

TEST_F(AutoToUtf8Test, ReadAndWriteFailuresAreReported) {
    // The start waits until it can be told from UTF-16 without a mark
    // (kUtf16GuessBytes); after it, what is read is written as it comes.
    const std::string text = std::string(kUtf16GuessBytes + 100, 'a') + "\x93\xFA";
    AutoToUtf8 converter(*TestJapaneseTables(), 16, 16, nullptr);
    TextReader failingReader(text, kUtf16GuessBytes + 32);
    TextWriter writer;
    EXPECT_EQ(AUTO_TO_UTF8_READ_FAILED, converter.Run(failingReader, writer));
    EXPECT_EQ(std::string(kUtf16GuessBytes + 32, 'a'), writer.m_text) << "what was read before is written";

    TextReader reader(text);
    TextWriter failingWriter(true);
    EXPECT_EQ(AUTO_TO_UTF8_WRITE_FAILED, converter.Run(reader, failingWriter));
    EXPECT_EQ(kUtf16GuessBytes, failingWriter.m_text.size()) << "nothing after the first failed write";
}

// A large text in each encoding: the recognition reads its start, SpanRun
// converts the rest, on two threads where the encoding lets it be cut.
struct LargeText {
    const char* name;
    std::string unit;      // repeated
    std::string converted; // what one unit becomes
};

std::string Repeated(const std::string& unit, std::size_t count) {
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

class AutoConversionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, TestJapaneseTables()); }

    static Converted Convert(const std::string& source, std::size_t readSize) {
        MemorySpill spill;
        AutoConversion conversion(*TestJapaneseTables(), &spill, 64);
        EXPECT_TRUE(conversion.Prepare(source.size(), readSize));
        TextReader reader(source);
        TextWriter writer;
        const int result = conversion.Run(reader, writer);
        return {result, writer.m_text, conversion.Recognised()};
    }
};

TEST_F(AutoConversionTest, ConvertsEveryTextAsTheRecognitionAloneDoes) {
    std::vector<AutoCase> cases(std::begin(kTextCases), std::end(kTextCases));
    cases.insert(cases.end(), std::begin(kTieCases), std::end(kTieCases));
    for (const AutoCase& c : cases) {
        for (std::size_t readSize : {std::size_t(1), std::size_t(3), std::size_t(7), std::size_t(4096)}) {
            Converted converted = Convert(c.source, readSize);
            EXPECT_EQ(AUTO_TO_UTF8_OK, converted.result) << c.name << ", reads of " << readSize;
            EXPECT_EQ(c.expected, converted.text) << c.name << ", reads of " << readSize;
        }
    }
    for (const AutoCase& c : kNotTextCases)
        EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(c.source, 3).result) << c.name;
}

TEST_F(AutoConversionTest, ConvertsLargeTextsInEveryEncodingOnTwoThreads) {
    static const LargeText texts[] = {
        {"UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE text\r\n\xEF\xBD\xB6",
         "日本語の text\r\nｶ"},
        {"code page 932", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC text\r\n\x83\x5C\xB6", "日本語の text\r\nソｶ"},
        {"EUC-JP", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE text\n\x8E\xB6\x8F\xB0\xA1", "日本語の text\nｶ丂"},
        {"ISO-2022-JP", "\x1B$BF|K\\8l$N\x1B(B text\n\x1B$B$\"\n", "日本語の text\nあ\n"},
        {"ISO-2022-JP with ESC ( J", "\x1B$BF|K\\8l\x1B(J \\~\n", "日本語 \\~\n"},
        // A cut after the second ESC ( B is in katakana shifted out: what
        // follows it is converted again once the text before is.
        {"ISO-2022-JP shifted out across ESC ( B", "\x1B$BF|K\\8l\x1B(B \x0E" "12\x1B(B34\x0F x\n",
         "日本語 ｱｲｳｴ x\n"},
        {"UTF-16", Bytes("\xE5\x65\x2C\x67\n\0"), "日本\n"},
    };
    for (const LargeText& t : texts) {
        const std::size_t copies = (600 * 1024) / t.unit.size() + 1;
        std::string source = Repeated(t.unit, copies);
        if (std::string(t.name) == "UTF-16")
            source = "\xFF\xFE" + source;
        const std::string expected = Repeated(t.converted, copies);
        for (std::size_t readSize : {std::size_t(40000), std::size_t(256 * 1024)}) {
            Converted converted = Convert(source, readSize);
            EXPECT_EQ(AUTO_TO_UTF8_OK, converted.result) << t.name << ", reads of " << readSize;
            EXPECT_TRUE(converted.text == expected) << t.name << ", reads of " << readSize;
            // A byte that no candidate takes far behind the start.
            EXPECT_EQ(AUTO_TO_UTF8_NOT_TEXT, Convert(source + "\x80\xFF\x80", readSize).result)
                << t.name << ", reads of " << readSize;
        }
    }
}

// ISO-2022-JP of every kind of run (ASCII, JIS X 0208 with line ends in
// it, ESC ( J, ESC ( I katakana, katakana shifted out across escapes),
// mixed at random: wherever the reads and cuts fall, the two threads make
// of it what the recognition, converting it all in order, does.
TEST_F(AutoConversionTest, Iso2022JpCutAnywhereConvertsAsInOrder) {
    static const char* const runs[] = {
        "\x1B$BF|K\\8l$N\x1B(B", " text\n", "\x1B$B$\"$$\n$&\x1B(B", "\x1B(J\\~\x1B(B", "\x1B(I12\x1B(B",
        "\x0E" "34\x1B(B5\n6\x0F", "\x1B(B", "\x1B$@0!\x1B(J", "x",
    };
    std::uint32_t seed = 12345;
    std::string source = "\x1B$BF|K\\8l\x1B(B\n";
    while (source.size() < 700 * 1024) {
        seed = seed * 1103515245u + 12345u;
        source += runs[(seed >> 16) % (sizeof runs / sizeof runs[0])];
    }
    source += "\n";
    MemorySpill spill;
    AutoToUtf8 inOrder(*TestJapaneseTables(), 4096, 1 << 20, &spill);
    TextReader reader(source);
    TextWriter expected;
    ASSERT_EQ(AUTO_TO_UTF8_OK, inOrder.Run(reader, expected));
    ASSERT_EQ(static_cast<int>(TextEncoding::Iso2022Jp), static_cast<int>(inOrder.Recognised()));
    for (std::size_t readSize : {std::size_t(32771), std::size_t(40000), std::size_t(256 * 1024)}) {
        Converted converted = Convert(source, readSize);
        EXPECT_EQ(AUTO_TO_UTF8_OK, converted.result) << "reads of " << readSize;
        EXPECT_TRUE(converted.text == expected.m_text) << "reads of " << readSize;
    }
}

} // namespace

// The step plug-ins' conversions on text in memory: line ends (LineEndSpan)
// and the UTF-8 byte-order mark (Utf8Mark), at read sizes small enough to
// split a CR LF and a mark at every place, and a large text by two
// threads against a conversion one byte at a time.
#include "LineEndSpan.h"
#include "MemoryStreams.h"
#include "StepText.h"
#include "Utf8Mark.h"
#include "WideInstructions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Holds the step's result code and every byte the TextWriter received, so a refused run still
// shows what was written before the refusal.
struct Converted {
    int result;
    std::string text;
};

// sourceSize: what the conversion is told the source's size is; a large one
// lets it convert by two threads.
Converted ConvertLineEnds(LineEnd lineEnd, const std::string& source, std::size_t readSize,
                          unsigned long long sourceSize = 0) {
    // Each read size in kReadSizes, down to reads of a single byte, is expected to give a stream
    // that reports Ready.
    LineEndStream stream(lineEnd, readSize, sourceSize);
    EXPECT_TRUE(stream.Ready());
    TextReader reader(source);
    TextWriter writer;
    // The result is returned together with the writer's whole text, so callers can check both the
    // verdict and the bytes.
    const int result = stream.Run(reader, writer);
    return {result, writer.m_text};
}

// Does for the mark step what ConvertLineEnds does for line ends, but Prepare takes the source
// size first and the read size second, the reverse of LineEndStream's constructor.
Converted AddMark(const std::string& source, std::size_t readSize, unsigned long long sourceSize = 0) {
    Utf8MarkConversion conversion;
    // Prepare is expected to succeed for every read size and source size these tests pass.
    EXPECT_TRUE(conversion.Prepare(sourceSize, readSize));
    TextReader reader(source);
    TextWriter writer;
    const int result = conversion.Run(reader, writer);
    return {result, writer.m_text};
}

// Reads of 1 to 5 bytes split a CR LF and the three-byte mark at each offset. Reads of 16 and 17
// land at and just past a 16-byte load. Reads of 256 KiB take most texts in one read.
const std::size_t kReadSizes[] = {1, 2, 3, 4, 5, 16, 17, 256 * 1024};
const std::string kMark = "\xEF\xBB\xBF";

// Each case has its source, then what LF and then what CR LF make of it. For example, "CR CR LF"
// to LF keeps the first CR and turns the CR LF into LF, giving "\r\n". To CR LF it stays "\r\r\n",
// because its LF already has a CR before it.
TEST(LineEndSpanTest, ConvertsEveryCaseAtEveryReadSize) {
    static const struct {
        const char* name;
        std::string source, lf, crlf;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"lone LF", "a\nb\n", "a\nb\n", "a\r\nb\r\n"},
        {"lone CR stays", "a\rb\r", "a\rb\r", "a\rb\r"},
        {"mixed", "a\r\nb\nc\rd\r\n", "a\nb\nc\rd\n", "a\r\nb\r\nc\rd\r\n"},
        {"CR CR LF", "\r\r\n", "\r\n", "\r\r\n"},
        {"LF CR", "\n\r", "\n\r", "\r\n\r"},
        {"LF LF at the start", "\n\nx", "\n\nx", "\r\n\r\nx"},
        {"no line end at the end", "a\r\nb", "a\nb", "a\r\nb"},
        {"CR as the last byte", "a\nb\r", "a\nb\r", "a\r\nb\r"},
        {"only CR LF", "\r\n", "\n", "\r\n"},
        {"empty", "", "", ""},
        {"line ends beyond a 16-byte load", "0123456789abcdef\r\n0123456789abcdefg\n0123456789abcde\r\n",
         "0123456789abcdef\n0123456789abcdefg\n0123456789abcde\n",
         "0123456789abcdef\r\n0123456789abcdefg\r\n0123456789abcde\r\n"},
        {"Shift_JIS, its trail bytes below 0x80 too", "\x93\xFA\x96\x7B\x8C\xEA\x83\x5C\r\n\x83\x5C\n",
         "\x93\xFA\x96\x7B\x8C\xEA\x83\x5C\n\x83\x5C\n", "\x93\xFA\x96\x7B\x8C\xEA\x83\x5C\r\n\x83\x5C\r\n"},
        {"EUC-JP", "\xC6\xFC\xCB\xDC\r\n", "\xC6\xFC\xCB\xDC\n", "\xC6\xFC\xCB\xDC\r\n"},
        {"ISO-2022-JP", "\x1B$BF|K\\\x1B(B\n", "\x1B$BF|K\\\x1B(B\n", "\x1B$BF|K\\\x1B(B\r\n"},
        {"UTF-8 with its byte-order mark", kMark + "\xE6\x97\xA5\r\n", kMark + "\xE6\x97\xA5\n",
         kMark + "\xE6\x97\xA5\r\n"},
        {"tabs, Ctrl-Z and every high byte stay", "\t\x1A\x7F\x80\xFE\xFF\r\n", "\t\x1A\x7F\x80\xFE\xFF\n",
         "\t\x1A\x7F\x80\xFE\xFF\r\n"},
        {"a single byte that begins no UTF-16 mark", "\xFF", "\xFF", "\xFF"},
    };
    // Every case is run in both directions at every read size, so a CR at the end of one read and
    // its LF at the start of the next are met at each split.
    for (const auto& c : cases) {
        for (std::size_t readSize : kReadSizes) {
            const std::string label = std::string(c.name) + ", reads of " + std::to_string(readSize);
            Converted lf = ConvertLineEnds(LineEnd::Lf, c.source, readSize);
            EXPECT_EQ(STEP_CONVERTED, lf.result) << label;
            EXPECT_EQ(c.lf, lf.text) << label;
            Converted crlf = ConvertLineEnds(LineEnd::CrLf, c.source, readSize);
            EXPECT_EQ(STEP_CONVERTED, crlf.result) << label;
            EXPECT_EQ(c.crlf, crlf.text) << label;
        }
    }
}

// A NUL anywhere, or a UTF-16 byte-order mark at the start (with or
// without NUL bytes after it), is no text for any step.
const struct {
    // A name for the failure message and the source bytes. The sources are built with explicit
    // lengths so their NUL bytes are kept.
    const char* name;
    std::string source;
} kNoTextCases[] = {
    {"NUL at the start", std::string("\0a\r\n", 4)},
    {"NUL in a line", std::string("a\r\nb\0c\r\n", 8)},
    {"NUL after a CR", std::string("a\r\0", 3)},
    {"NUL beyond a 16-byte load", std::string("0123456789abcdefgh\0", 19)},
    {"NUL as the last byte", std::string("a\n\0", 3)},
    {"UTF-16 little endian", std::string("\xFF\xFE"
                                         "a\0\r\0\n\0",
                                         8)},
    {"UTF-16 big endian", std::string("\xFE\xFF\0a\0\r\0\n", 8)},
    {"UTF-16 little endian mark, kana without NUL", "\xFF\xFE\x42\x30\x44\x30"},
    {"the UTF-16 mark alone", "\xFE\xFF"},
};

// Both directions must refuse each case. "NUL after a CR" makes a NUL arrive while a CR is still
// undecided, and with reads of one byte it comes in a read of its own.
TEST(LineEndSpanTest, RefusesNoTextAtEveryReadSize) {
    for (const auto& c : kNoTextCases) {
        for (std::size_t readSize : kReadSizes) {
            const std::string label = std::string(c.name) + ", reads of " + std::to_string(readSize);
            EXPECT_EQ(STEP_NOT_TEXT, ConvertLineEnds(LineEnd::Lf, c.source, readSize).result) << label;
            EXPECT_EQ(STEP_NOT_TEXT, ConvertLineEnds(LineEnd::CrLf, c.source, readSize).result) << label;
        }
    }
}

TEST(LineEndSpanTest, ALargeTextByTwoThreadsComesOutAsOneByteAtATime) {
    // Pieces converted apart and at once: a CR LF lands on every kind of
    // place, the ends of reads and the cuts within them included.
    const std::string text = MixedLineEnds(3 * 1024 * 1024 + 7);
    // The text is read at two sizes, so the places where reads end fall differently in the text.
    for (std::size_t readSize : {std::size_t(256 * 1024), std::size_t(40000)}) {
        Converted lf = ConvertLineEnds(LineEnd::Lf, text, readSize, text.size());
        EXPECT_EQ(STEP_CONVERTED, lf.result) << readSize;
        // EXPECT_TRUE over == is used so that a mismatch does not print two strings of several
        // megabytes.
        EXPECT_TRUE(lf.text == PlainToLf(text)) << readSize;
        Converted crlf = ConvertLineEnds(LineEnd::CrLf, text, readSize, text.size());
        EXPECT_EQ(STEP_CONVERTED, crlf.result) << readSize;
        EXPECT_TRUE(crlf.text == PlainToCrLf(text)) << readSize;
    }
    // A NUL far into it ends both.
    const std::string withNul = text.substr(0, 2 * 1024 * 1024) + '\0' + text.substr(2 * 1024 * 1024);
    EXPECT_EQ(STEP_NOT_TEXT, ConvertLineEnds(LineEnd::Lf, withNul, 256 * 1024, withNul.size()).result);
    EXPECT_EQ(STEP_NOT_TEXT, ConvertLineEnds(LineEnd::CrLf, withNul, 256 * 1024, withNul.size()).result);
}

// Like Converted, plus consumed: how many input bytes the span reports having taken.
struct SpanOutput {
    int result;
    std::size_t consumed;
    std::string text;
};

// One span converted by one loop, from buffers of the exact sizes the loops
// may use.
SpanOutput ConvertSpanBy(LineEnd lineEnd, LineEndLoop loop, const std::string& text, bool final) {
    // The span is pinned to one loop, so the same text can be run by each loop in turn.
    LineEndSpan span(lineEnd, loop);
    const std::vector<unsigned char> in(text.begin(), text.end());
    // The room is what the span asks for per input byte, plus the shared slack. Checking an output
    // of that size for every loop compares them on equal buffers.
    std::vector<unsigned char> out(span.OutputPerInputByte() * in.size() + SpanConverter::kOutputSlack);
    std::size_t written = 0, consumed = 0;
    // final is passed through, so a CR or NUL at the very end is compared both when more input may
    // follow and when none does. The consumed count shows what a loop held back.
    const int result = span.ConvertSpan(in.data(), in.size(), false, final, out.data(), &written, &consumed);
    return {result, consumed, std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written))};
}

TEST(LineEndSpanTest, EveryLoopMakesWhatTheLoopOfAByteAtATimeMakes) {
    // Each kind of line end, a NUL and a CR at the end, at every place of a
    // 64-byte block and across two, in texts long enough for every loop.
    static const std::string kEvents[] = {
        "\r\n", "\n", "\r", "\r\r\n", "\n\n", "\r\n\r\n", "\n\r", std::string("\0", 1), "\r\n\0"};
    // Each event is placed at every offset from 0 to 139, so it sits at each place of a 64-byte
    // block and across a block edge. For example, "\r\n" at 63 puts its CR at 63 and its LF at 64.
    std::vector<std::string> texts;
    for (const std::string& event : kEvents) {
        for (std::size_t at = 0; at < 140; ++at) {
            texts.push_back(std::string(at, 'x') + event + std::string(210 - at, 'y'));
            // A second copy of the event follows 70 bytes later, so two events fall in different
            // blocks, at different places in each.
            texts.push_back(std::string(at, 'x') + event + std::string(70, 'y') + event +
                            std::string(80, 'z'));
        }
    }
    // A lone CR as the last byte after a long run: its fate depends on final.
    texts.push_back(std::string(300, 'x') + "\r");
    // Longer texts with mixed line ends, of three sizes, give the loops runs far longer than a
    // block.
    for (std::size_t size : {std::size_t(100), std::size_t(1000), std::size_t(20000)})
        texts.push_back(MixedLineEnds(size));
    // Without the instructions, the test still runs and still compares the Wide loop; only a
    // notice is printed.
    if (!WideInstructionsAvailable())
        std::printf("[  SKIPPED ] the wide loop: this processor lacks its instructions\n");
    for (const std::string& text : texts) {
        for (LineEnd lineEnd : {LineEnd::Lf, LineEnd::CrLf}) {
            for (bool final : {false, true}) {
                // The loop that goes a byte at a time is the reference against which the other two
                // are compared.
                const SpanOutput bytes = ConvertSpanBy(lineEnd, LineEndLoop::Bytes, text, final);
                for (LineEndLoop loop : {LineEndLoop::Chunks, LineEndLoop::Wide}) {
                    const SpanOutput other = ConvertSpanBy(lineEnd, loop, text, final);
                    const std::string label = testing::PrintToString(text.substr(0, 150)) +
                                              (lineEnd == LineEnd::Lf ? " to LF" : " to CR LF") +
                                              (loop == LineEndLoop::Wide ? ", wide" : ", chunks") +
                                              (final ? ", final" : "");
                    // ASSERT ends the test at the first mismatch instead of flooding the output
                    // over thousands of texts.
                    ASSERT_EQ(bytes.result, other.result) << label;
                    ASSERT_EQ(bytes.consumed, other.consumed) << label;
                    ASSERT_TRUE(bytes.text == other.text) << label;
                }
            }
        }
    }
}

// Each case gives a source and the expected output. Only a mark at the very start counts as
// present: a later EF BB BF is plain text, and the mark is still added in front of it.
TEST(Utf8MarkTest, MarksUtf8TextAtEveryReadSize) {
    static const struct {
        const char* name;
        std::string source, expected;
    } cases[] = {
        {"ASCII", "int a;\r\n", kMark + "int a;\r\n"},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\n", kMark + "\xE6\x97\xA5\xE6\x9C\xAC\n"},
        {"every length of character", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
         kMark + "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {"an empty file", "", kMark},
        {"one byte", "a", kMark + "a"},
        {"marked already: as it is", kMark + "\xE6\x97\xA5\r\n", kMark + "\xE6\x97\xA5\r\n"},
        {"the mark alone", kMark, kMark},
        {"a mark's character later on is text", "a" + kMark, kMark + "a" + kMark},
    };
    for (const auto& c : cases) {
        for (std::size_t readSize : kReadSizes) {
            const std::string label = std::string(c.name) + ", reads of " + std::to_string(readSize);
            Converted marked = AddMark(c.source, readSize);
            EXPECT_EQ(STEP_CONVERTED, marked.result) << label;
            EXPECT_EQ(c.expected, marked.text) << label;
        }
    }
}

// "\xFF" alone is text to the line-end steps but is refused here as not UTF-8, while the
// kNoTextCases below are no text to this step as well.
TEST(Utf8MarkTest, RefusesWhatIsNotUtf8OrNoTextAtEveryReadSize) {
    static const struct {
        const char* name;
        std::string source;
    } notUtf8[] = {
        {"a continuation byte alone", "a\x80"},
        {"an overlong slash", "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"cut short at the end", "a\xE6\x97"},
        {"the mark cut short", "\xEF\xBB"},
        {"Latin-1", "Gr\xF6\xDF"
                    "e"},
        {"Shift_JIS", "\x93\xFA\x96\x7B\r\n"},
        {"marked, then not UTF-8", kMark + "\x93\xFA"},
        {"a byte that is never UTF-8", "\xFF"},
    };
    for (const auto& c : notUtf8) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(STEP_NOT_UTF8, AddMark(c.source, readSize).result)
                << c.name << ", reads of " << readSize;
    }
    // These sources are refused as no text rather than as not UTF-8, even those, like the UTF-16
    // ones, whose bytes are not valid UTF-8 either.
    for (const auto& c : kNoTextCases) {
        for (std::size_t readSize : kReadSizes)
            EXPECT_EQ(STEP_NOT_TEXT, AddMark(c.source, readSize).result)
                << c.name << ", reads of " << readSize;
    }
    // With reads of 3, the mark fills the first read exactly and the NUL comes in the second.
    EXPECT_EQ(STEP_NOT_TEXT, AddMark(kMark + std::string("a\0", 2), 3).result) << "NUL after a mark";
}

TEST(Utf8MarkTest, TheWideCheckMakesWhatTheCheckOfACharacterAtATimeMakes) {
    // Each kind of fault, a NUL and characters of every length at every
    // place of a 64-byte block and across two, behind ASCII and behind
    // Japanese, in texts long enough for the wide check.
    static const std::string kPieces[] = {"\xC3\xA9",
                                          "\xE6\x97\xA5",
                                          "\xF0\x9F\x98\x80",
                                          "\xED\x9F\xBF",
                                          "\xF4\x8F\xBF\xBF",
                                          std::string("\0", 1),
                                          "\x80",
                                          "\xC0\xAF",
                                          "\xC2",
                                          "\xE0\x9F\x80",
                                          "\xED\xA0\x80",
                                          "\xF0\x8F\xBF\xBF",
                                          "\xF4\x90\x80\x80",
                                          "\xF5\x80\x80\x80",
                                          "\xF8",
                                          "\xFF",
                                          "\xE6\x97",
                                          "\xE6\x97\xA5\xA5",
                                          "\xF0\x9F\x98"};
    // Three three-byte characters, nine bytes in all.
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
    std::vector<std::string> texts;
    for (const std::string& piece : kPieces) {
        for (std::size_t at = 0; at < 140; ++at) {
            // The piece behind ASCII, padded so every text is 210 bytes plus the piece.
            texts.push_back(std::string(at, 'x') + piece + std::string(210 - at, 'y'));
            std::string lead;
            while (lead.size() < at)
                lead += japanese;
            // The Japanese lead is cut to a multiple of three bytes so it never ends inside a
            // character. For example, at 10 gives 9 bytes, three whole characters, and the piece
            // follows at offset 9.
            texts.push_back(lead.substr(0, at / 3 * 3) + piece + japanese + std::string(150, 'z'));
        }
    }
    if (!WideInstructionsAvailable())
        std::printf("[  SKIPPED ] the wide check: this processor lacks its instructions\n");
    for (const std::string& text : texts) {
        const std::vector<unsigned char> in(text.begin(), text.end());
        for (bool final : {false, true}) {
            // Index 0 holds the check of a character at a time, index 1 the wide check.
            SpanOutput outputs[2];
            for (bool wide : {false, true}) {
                Utf8CheckSpan span(wide);
                // The check writes no more than it reads, so the input size plus the slack is the
                // room given.
                std::vector<unsigned char> out(in.size() + SpanConverter::kOutputSlack);
                std::size_t written = 0;
                SpanOutput& output = outputs[wide ? 1 : 0];
                output.result = span.ConvertSpan(in.data(), in.size(), false, final, out.data(), &written,
                                                 &output.consumed);
                output.text.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written));
            }
            const std::string label = testing::PrintToString(text.substr(0, 150)) + (final ? ", final" : "");
            // The verdict, the bytes taken and the bytes written must all match, for each text and
            // each value of final.
            ASSERT_EQ(outputs[0].result, outputs[1].result) << label;
            ASSERT_EQ(outputs[0].consumed, outputs[1].consumed) << label;
            ASSERT_TRUE(outputs[0].text == outputs[1].text) << label;
        }
    }
}

TEST(Utf8MarkTest, ALargeTextByTwoThreads) {
    const std::string text = MixedLineEnds(3 * 1024 * 1024 + 7);
    Converted marked = AddMark(text, 256 * 1024, text.size());
    EXPECT_EQ(STEP_CONVERTED, marked.result);
    EXPECT_TRUE(marked.text == kMark + text);
    // A text already marked comes out unchanged. The source size counts its three mark bytes.
    Converted kept = AddMark(kMark + text, 256 * 1024, text.size() + 3);
    EXPECT_EQ(STEP_CONVERTED, kept.result);
    EXPECT_TRUE(kept.text == kMark + text);
    // A fault far into it: a character cut short, and a NUL.
    const std::size_t deep = 2 * 1024 * 1024;
    // Two bytes of a three-byte sequence put in at 2 MiB, behind valid text: the step as a whole
    // must answer not UTF-8.
    EXPECT_EQ(
        STEP_NOT_UTF8,
        AddMark(text.substr(0, deep) + "\xE6\x97" + text.substr(deep), 256 * 1024, text.size() + 2).result);
    // A NUL at the same depth must give no text instead.
    EXPECT_EQ(STEP_NOT_TEXT,
              AddMark(text.substr(0, deep) + '\0' + text.substr(deep), 256 * 1024, text.size() + 1).result);
}

} // namespace

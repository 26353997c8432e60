// Fuzz target for the step plug-ins' conversions: arbitrary bytes go
// through LineEndSpan (to LF or to CR LF) or Utf8MarkConversion with a read
// size and a pattern of short reads taken from the input, and the result
// must be what a plain conversion one byte at a time makes of the same
// text: the same verdict, and on success the same bytes. The faster loops
// must also make what the loops of a byte or character at a time make.
//
// Input: three header bytes, then the text.
//   0  read size 1..64 (low six bits + 1)
//   1  0: every read fills the buffer; otherwise reads are cut short, to
//      sizes that step through the buffer by this amount
//   2  the step, modulo 3: 0 to LF, 1 to CR LF, 2 the UTF-8 byte-order mark
#include "FuzzReader.h"
#include "LineEndSpan.h"
#include "MemoryStreams.h"
#include "StepText.h"
#include "StrictUtf8.h"
#include "Utf8Mark.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 3;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Steps: %s\n", what);
    std::abort();
}

// What the step makes of the text, decided one byte at a time.
int PlainStep(unsigned step, const std::string& text, std::string* out) {
    const std::string mark = "\xEF\xBB\xBF";
    if (text.size() >= 2 && (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0))
        return STEP_NOT_TEXT;
    const std::size_t nul = text.find('\0');
    if (step == 2) {
        // The first fault decides: a NUL is a character of UTF-8, but no text.
        std::vector<unsigned> characters;
        const std::size_t strict = DecodeStrictUtf8Prefix(text, &characters);
        if (nul != std::string::npos && nul < strict)
            return STEP_NOT_TEXT;
        if (strict != text.size())
            return STEP_NOT_UTF8;
        *out = text.compare(0, 3, mark) == 0 ? text : mark + text;
        return STEP_CONVERTED;
    }
    if (nul != std::string::npos)
        return STEP_NOT_TEXT;
    *out = step == 0 ? PlainToLf(text) : PlainToCrLf(text);
    return STEP_CONVERTED;
}

// The whole text as one span through each loop of the line ends
// (LineEndLoops.h): the same verdict, bytes and stop as the loop of a byte
// at a time.
void CompareLoops(LineEnd lineEnd, const std::string& text) {
    struct Output {
        int result;
        std::size_t consumed;
        std::string text;
    } outputs[3];
    const LineEndLoop loops[] = {LineEndLoop::Bytes, LineEndLoop::Chunks, LineEndLoop::Wide};
    const std::vector<unsigned char> in(text.begin(), text.end());
    for (int i = 0; i < 3; ++i) {
        LineEndSpan span(lineEnd, loops[i]);
        std::vector<unsigned char> out(span.OutputPerInputByte() * in.size() + SpanConverter::kOutputSlack);
        std::size_t written = 0;
        outputs[i].result =
            span.ConvertSpan(in.data(), in.size(), true, true, out.data(), &written, &outputs[i].consumed);
        outputs[i].text.assign(reinterpret_cast<const char*>(out.data()), written);
    }
    for (int i = 1; i < 3; ++i) {
        if (outputs[i].result != outputs[0].result || outputs[i].consumed != outputs[0].consumed ||
            outputs[i].text != outputs[0].text)
            Fail("a faster loop differs from the loop of a byte at a time");
    }
}

// The whole text as one span through the UTF-8 check with and without its
// wide loop (Utf8CheckWide.h): the same verdict, bytes and stop.
void CompareChecks(const std::string& text) {
    const std::vector<unsigned char> in(text.begin(), text.end());
    int results[2];
    std::size_t consumed[2];
    std::string outs[2];
    for (int wide = 0; wide < 2; ++wide) {
        Utf8CheckSpan span(wide == 1);
        std::vector<unsigned char> out(in.size() + SpanConverter::kOutputSlack);
        std::size_t written = 0;
        results[wide] =
            span.ConvertSpan(in.data(), in.size(), false, true, out.data(), &written, &consumed[wide]);
        outs[wide].assign(reinterpret_cast<const char*>(out.data()), written);
    }
    if (results[0] != results[1] || consumed[0] != consumed[1] || outs[0] != outs[1])
        Fail("the wide check differs from the check of a character at a time");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const std::size_t readSize = (data[0] & 63u) + 1;
    const unsigned step = data[2] % 3u;
    const std::string text(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);

    // An LF behind each read, which a conversion that reads stale bytes
    // there takes for the end of a CR LF; a continuation byte, which
    // finishes a character cut short.
    FuzzReader reader(text, std::string::npos, data[1], step == 2 ? '\x80' : '\n');
    TextWriter writer;
    int result;
    if (step == 2) {
        Utf8MarkConversion conversion;
        if (!conversion.Prepare(text.size(), readSize))
            Fail("no memory");
        result = conversion.Run(reader, writer);
        CompareChecks(text);
    } else {
        LineEndStream stream(step == 0 ? LineEnd::Lf : LineEnd::CrLf, readSize);
        if (!stream.Ready())
            Fail("no memory");
        result = stream.Run(reader, writer);
        CompareLoops(step == 0 ? LineEnd::Lf : LineEnd::CrLf, text);
    }

    std::string plain;
    const int expected = PlainStep(step, text, &plain);
    if (result != expected)
        Fail("another verdict than the plain conversion's");
    if (result == STEP_CONVERTED && writer.m_text != plain)
        Fail("other bytes than the plain conversion");
    return 0;
}

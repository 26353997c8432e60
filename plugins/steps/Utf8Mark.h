// The conversion at the heart of BomDll, free of any platform call: a UTF-8
// text's bytes in, the same bytes out with the UTF-8 byte-order mark before
// them, unless they begin with it already (then they come out as they
// are).
//
// The text is checked as strict UTF-8 (as AutoUtf8Dll checks it): a byte
// that begins no character, an overlong form, a surrogate, a character
// above U+10FFFF or one cut short, also at the end, stops the conversion
// with STEP_NOT_UTF8. A NUL byte anywhere, or a UTF-16 byte-order mark at
// the start, is no text: STEP_NOT_TEXT. What was written before is the
// caller's to throw away.
//
// The mark is put before the source's bytes as they are read
// (Utf8MarkedReader), and the check copies it with the rest: so the text
// runs through SpanRun like any other, also on two threads.
#pragma once

#include "ByteStreams.h"
#include "SpanRun.h"
#include "StepSpan.h"
#include "TextConversion.h"

#include <cstddef>

// Reads a source with the UTF-8 byte-order mark before its bytes, where
// they begin neither with it nor with a UTF-16 one (which the check
// refuses).
class Utf8MarkedReader : public ByteReader {
public:
    explicit Utf8MarkedReader(ByteReader& source) : m_source(source) {}
    long Read(char* buffer, std::size_t capacity) override;

private:
    // Reads the source's first bytes and decides what goes before them.
    bool Start();

    ByteReader& m_source;
    bool m_started = false;
    unsigned char m_head[2 * kUtf8MarkSize]; // the mark, where it is added, and the first bytes
    std::size_t m_headSize = 0;
    std::size_t m_headAt = 0; // how much of the head has been handed out
};

// The check of strict UTF-8 without NUL, copying what it checks.
class Utf8CheckSpan : public StepSpan {
public:
    // allowWide false keeps to the loop of a character at a time (for
    // tests); else the check takes 64 bytes at a time where the processor
    // can (Utf8CheckWide.h).
    explicit Utf8CheckSpan(bool allowWide = true) : m_wide(allowWide) {}

    // The copy stores no further than the bytes it copies and four more.
    std::size_t OutputPerInputByte() const override { return 1; }

protected:
    // Before a byte that begins a character.
    bool MayCutBefore(const unsigned char* at) const override { return (*at & 0xC0) != 0x80; }
    int ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) override;

private:
    const bool m_wide;
};

// The whole conversion of a stream, as ConvertTextFile runs it.
class Utf8MarkConversion : public TextConversion {
public:
    Utf8MarkConversion() : m_run(m_span) {}

    bool Prepare(unsigned long long sourceSize, std::size_t readSize) override {
        return m_run.Prepare(sourceSize + kUtf8MarkSize, readSize);
    }
    unsigned long long MostOutput(unsigned long long sourceSize) const override {
        return m_run.MostOutput(sourceSize + kUtf8MarkSize);
    }
    int Run(ByteReader& reader, ByteWriter& writer) override {
        Utf8MarkedReader marked(reader);
        return m_run.Run(marked, writer);
    }

private:
    Utf8CheckSpan m_span;
    SpanRun m_run;
};

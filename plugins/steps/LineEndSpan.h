// The conversion at the heart of LfDll and CrlfDll, free of any platform
// call: a text's bytes in, the same bytes out with its line ends made one
// kind.
//
//   LineEnd::Lf    every CR LF becomes LF
//   LineEnd::CrLf  every LF without a CR before it becomes CR LF
//
// Every other byte stays: a CR without LF after it, also at the end, and a
// last line with or without its line end. It works on every encoding whose
// line ends are the ASCII bytes and in which no other character has CR or
// LF among its bytes: ASCII, code page 932, EUC-JP, ISO-2022-JP, UTF-8. A
// NUL byte anywhere or a UTF-16 byte-order mark at the start is no such
// text: the conversion stops with STEP_NOT_TEXT, and what was written
// before is the caller's to throw away.
//
// A CR at the end of a span waits for the next one, so that a CR LF split
// between two reads stays one line end; nothing else carries over, so a
// text may be cut after any byte but CR and its pieces converted apart
// (SpanRun.h).
#pragma once

#include "LineEndLoops.h"
#include "SpanRun.h"
#include "StepSpan.h"

enum class LineEnd { Lf, CrLf };

class LineEndSpan : public StepSpan {
public:
    // loop: the fastest loop it may use (LineEndLoops.h); tests choose
    // slower ones.
    explicit LineEndSpan(LineEnd lineEnd, LineEndLoop loop = LineEndLoop::Wide)
        : m_lineEnd(lineEnd), m_loop(loop) {}

    // A lone LF becomes two bytes.
    std::size_t OutputPerInputByte() const override { return m_lineEnd == LineEnd::CrLf ? 2 : 1; }

protected:
    // After any byte but CR.
    bool MayCutBefore(const unsigned char* at) const override { return at[-1] != '\r'; }
    int ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) override;

private:
    template <bool kToCrLf>
    int Convert(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                std::size_t* written, std::size_t* consumed) const;

    const LineEnd m_lineEnd;
    const LineEndLoop m_loop;
};

// The conversion over a stream, for tests and benchmarks: LineEndStream
// stream(LineEnd::Lf, readSize).
using LineEndStream = SpanStream<LineEndSpan>;

// A text converter's core as SpanRun.h drives it: it converts a span of
// bytes held in memory into another span, and says where a text may be cut
// so that its pieces can be converted apart, also at the same time on two
// processors.
#pragma once

#include <cstddef>

class SpanConverter {
public:
    // The longest stretch of bytes that one character can leave unfinished
    // at the end of a span: what ConvertSpan may leave unconsumed.
    static constexpr std::size_t kMaxUnfinished = 15;

    // Bytes beyond OutputPerInputByte() * size that ConvertSpan may store
    // into (and not keep), so that it may store a character's bytes at once.
    static constexpr std::size_t kOutputSlack = 16;

    virtual ~SpanConverter() = default;

    // The most bytes of output that one byte of input can become.
    virtual std::size_t OutputPerInputByte() const = 0;

    // Where [begin, end) may be cut: a point p in (begin, end], as near to
    // end as it finds one, such that in a valid text a character begins at
    // p and the conversion of what follows p does not depend on what comes
    // before. Null where it finds none. A converter whose conversion
    // carries a state from one span to the next always returns null; one
    // that returns a cut keeps no state between calls of ConvertSpan, which
    // may then come from two threads at once.
    virtual const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const = 0;

    // Converts [in, in + size) into out, which has room for
    // OutputPerInputByte() * size + kOutputSlack bytes, and sets *written. atStart: the
    // span begins the text (where a byte-order mark may stand). A character
    // left unfinished by the end of the span is not converted when more
    // text follows (final is false): *consumed then says how many bytes
    // were converted, at least size - kMaxUnfinished. When final is true,
    // an unfinished character is a refusal. Returns 0 or the converter's
    // refusal (a negative code of its plug-in).
    virtual int ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final,
                            unsigned char* out, std::size_t* written, std::size_t* consumed) = 0;
};

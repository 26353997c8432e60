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
    // p and the conversion of what follows p depends on what comes before
    // only through the state (below), which is as a rule CutState() there.
    // Null where it finds none. A converter that returns a cut keeps no
    // state of its own between calls of ConvertSpan, which may then come
    // from two threads at once.
    virtual const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const = 0;

    // The state a text carries from one span to the next, for a converter
    // whose text sets one (the character set of ISO-2022-JP, which an
    // escape sets and which lasts up to the next): a number of the
    // converter's own making. The others have the one state 0 and need not
    // know of it.
    using State = unsigned;
    // The state the text begins in.
    virtual State FirstState() const { return 0; }
    // The state the text after a cut is converted from, ahead of the text
    // before it. Where the text before the cut turns out to end in another
    // state, what follows the cut is converted again, from that one.
    virtual State CutState() const { return 0; }
    // ConvertSpan, from the state *state says, which it then sets to the
    // state the converted part of the span ends in.
    virtual int ConvertSpanFrom(State* /*state*/, const unsigned char* in, std::size_t size, bool atStart,
                                bool final, unsigned char* out, std::size_t* written, std::size_t* consumed) {
        return ConvertSpan(in, size, atStart, final, out, written, consumed);
    }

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

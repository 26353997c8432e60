#include "TabExpander.h"

#include "SpanWorker.h"

#include <cstdint>
#include <cstring>
#include <new>

// QUELT_NO_SSE2 builds the byte-at-a-time fallback on any processor, so
// that it can be tested too.
#if defined(__SSE2__) && !defined(QUELT_NO_SSE2)
#include <emmintrin.h>
#define QUELT_SSE2 1
#else
#define QUELT_SSE2 0
#endif

namespace {

constexpr std::size_t kMaxBufferSize = 64 * 1024 * 1024;

// The bytes one vector load or store takes.
constexpr std::size_t kVector = 16;

// The widest tab written without a look at the room left: a tab is at most
// this many spaces, so a read can be converted in one go.
constexpr int kShortTab = 16;

// Behind the bytes of each read: a zero byte, below 0x20 like every special
// byte, so that each scan for the next special byte stops there at the
// latest; then room for a vector load that starts at the last byte read.
constexpr unsigned char kEndOfRead = 0;
constexpr std::size_t kInputPadding = 1 + kVector;

// Bytes that the loop may store beyond what it keeps: a whole vector, a
// whole vector of spaces (also where none are kept), the two bytes of a
// line end.
constexpr std::size_t kSlack = 2 * kVector;

std::unique_ptr<char[]> AllocateBytes(std::size_t size) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}

#if QUELT_SSE2

// Copies ordinary bytes (0x20 and above) from in to out, sixteen at a time,
// up to the next byte below 0x20, and leaves both pointers there. May store
// up to 15 bytes beyond that point.
inline void CopyOrdinaryBytes(const unsigned char*& in, char*& out) {
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    for (;;) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        unsigned control = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, highestControl), chunk)));
        if (control != 0) {
            unsigned ordinary = static_cast<unsigned>(__builtin_ctz(control));
            in += ordinary;
            out += ordinary;
            return;
        }
        in += kVector;
        out += kVector;
    }
}

// How many tabs stand at `at`, 0 to 16.
inline unsigned TabsAt(const unsigned char* at) {
    unsigned tabs = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8('\t'))));
    return static_cast<unsigned>(__builtin_ctz(~tabs));
}

// Writes count spaces at out, in whole vectors: may store up to 16 more.
// The first vector is stored whatever the count, so that the usual few
// spaces (and none) take no branch.
inline void WriteSpaces(char* out, std::size_t count) {
    const __m128i spaces = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), spaces);
    for (std::size_t done = kVector; done < count; done += kVector)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), spaces);
}

#else

// The same, a byte at a time, for processors without SSE2.
inline void CopyOrdinaryBytes(const unsigned char*& in, char*& out) {
    while (*in >= 0x20)
        *out++ = static_cast<char>(*in++);
}

inline unsigned TabsAt(const unsigned char* at) {
    unsigned tabs = 0;
    while (tabs < kVector && at[tabs] == '\t')
        ++tabs;
    return tabs;
}

inline void WriteSpaces(char* out, std::size_t count) {
    std::memset(out, ' ', count);
}

#endif

// The output side of one run: the buffer, and where the current line began,
// as an offset from the buffer's start that becomes 0 or negative once the
// line's start has been handed to the writer.
class Output {
public:
    Output(char* begin, std::size_t usable, int tabWidth, ByteWriter& writer)
        : m_begin(begin), m_end(begin + usable), m_tabWidth(tabWidth), m_writer(writer) {}

    // Hands the buffered bytes on. Of a line that began before them only
    // the column modulo the tab width is kept, so no count can grow without
    // bound.
    bool Flush(char*& out) {
        std::ptrdiff_t size = out - m_begin;
        out = m_begin;
        if (size == 0)
            return true;
        m_lineStart -= size;
        if (m_lineStart < 0)
            m_lineStart = -(-m_lineStart % m_tabWidth);
        return m_writer.Write(m_begin, static_cast<std::size_t>(size));
    }

    // Flushes unless `needed` bytes fit in the room left.
    bool MakeRoom(char*& out, std::size_t needed) {
        return static_cast<std::size_t>(m_end - out) >= needed || Flush(out);
    }

    std::ptrdiff_t Column(const char* out) const { return (out - m_begin) - m_lineStart; }
    void StartLine(const char* out) { m_lineStart = out - m_begin; }

    // Spaces up to the next tab stop for a tab wider than kShortTab,
    // flushing as often as needed.
    bool WriteWideTab(char*& out) {
        std::ptrdiff_t spaces = m_tabWidth - Column(out) % m_tabWidth;
        while (spaces > 0) {
            if (out == m_end && !Flush(out))
                return false;
            std::ptrdiff_t room = m_end - out;
            std::ptrdiff_t count = spaces < room ? spaces : room;
            std::memset(out, ' ', static_cast<std::size_t>(count));
            out += count;
            spaces -= count;
        }
        return true;
    }

    // Hands on the bytes another output gathered (after this one was
    // flushed), so that lines go on from where that one left them.
    bool Absorb(const Output& other, const char* otherOut) {
        std::ptrdiff_t size = otherOut - other.m_begin;
        if (size == 0)
            return true;
        m_lineStart = other.m_lineStart - size;
        if (m_lineStart < 0)
            m_lineStart = -(-m_lineStart % m_tabWidth);
        return m_writer.Write(other.m_begin, static_cast<std::size_t>(size));
    }

    char* Begin() const { return m_begin; }

private:
    char* const m_begin;
    char* const m_end; // kSlack bytes before the end of the allocation
    const int m_tabWidth;
    ByteWriter& m_writer;
    std::ptrdiff_t m_lineStart = 0;
};

// How the conversion of a span of input ended.
enum class SpanEnd {
    Done,        // at the zero byte behind it
    EndOfText,   // at a 0x1A
    CarriedCr,   // its last byte is a CR whose successor is not known yet
    WriteFailed, // (wide tabs only, which may flush on the way)
};

struct SpanResult {
    SpanEnd end;
    char* out; // behind the last byte written
};

// Converts the bytes from `in` up to the zero byte at `end` into `out`,
// which has room for perByte output bytes for every input byte.
template <TabExpander::TabKind kind>
SpanResult ConvertSpan(const unsigned char* in, const unsigned char* end, char* out, Output& output,
                       std::size_t perByte, int tabWidth) {
    // The tabs at `in`: the first goes to the next tab stop, each further
    // one a whole tab on. None at all writes nothing, without a branch.
    auto expandTabs = [&](const unsigned char*& at) {
        std::size_t count = TabsAt(at);
        std::ptrdiff_t column = output.Column(out);
        std::size_t remainder = static_cast<std::size_t>(
            kind == TabExpander::TabKind::PowerOfTwo ? column & (tabWidth - 1) : column % tabWidth);
        std::size_t spaces = count * static_cast<std::size_t>(tabWidth) - (count != 0 ? remainder : 0);
        WriteSpaces(out, spaces);
        out += spaces;
        at += count;
    };

    for (;;) {
        CopyOrdinaryBytes(in, out);
        unsigned char byte = *in++;
        if (byte == '\t') {
            if (kind != TabExpander::TabKind::Wide) {
                expandTabs(--in);
            } else if (!output.WriteWideTab(out) ||
                       !output.MakeRoom(out, perByte * static_cast<std::size_t>(end - in))) {
                return {SpanEnd::WriteFailed, out};
            }
            continue;
        }
        if (byte == '\r') {
            if (*in != '\n') {
                if (in == end)
                    return {SpanEnd::CarriedCr, out};
                *out++ = '\r';
                continue;
            }
            ++in; // CR LF reads as LF
            byte = '\n';
        }
        if (byte == '\n') {
            std::memcpy(out, "\r\n", 2);
            out += 2;
            output.StartLine(out);
            // Indentation (or none) right away, where tabs are short.
            if (kind != TabExpander::TabKind::Wide)
                expandTabs(in);
            continue;
        }
        if (byte == 0x1A) // the end of the text
            return {SpanEnd::EndOfText, out};
        if (in > end) // the zero byte behind the span
            return {SpanEnd::Done, out};
        *out++ = static_cast<char>(byte); // any other byte below 0x20
    }
}

// Where a read is cut in two for two threads: at a line end at or after
// its middle, so that the second half starts a line. Points at the line
// end's first byte (the CR of a CR LF pair), and sets `next` to the byte
// after it; null when the read has no line end there.
unsigned char* LineEndToCutAt(unsigned char* begin, unsigned char* end, const unsigned char*& next) {
    unsigned char* middle = begin + (end - begin) / 2;
    void* found = std::memchr(middle, '\n', static_cast<std::size_t>(end - middle));
    if (found == nullptr)
        return nullptr;
    unsigned char* lf = static_cast<unsigned char*>(found);
    next = lf + 1;
    unsigned char* cut = lf > begin && lf[-1] == '\r' ? lf - 1 : lf;
    return cut > begin && next < end ? cut : nullptr;
}

// The second half of a read, converted on the worker thread.
template <TabExpander::TabKind kind> struct SecondHalf {
    const unsigned char* begin;
    const unsigned char* end;
    Output* output;
    std::size_t perByte;
    int tabWidth;
    SpanResult result;

    static void Convert(void* context) {
        SecondHalf& half = *static_cast<SecondHalf*>(context);
        half.result = ConvertSpan<kind>(half.begin, half.end, half.output->Begin(), *half.output,
                                        half.perByte, half.tabWidth);
    }
};

} // namespace

TabExpander::TabExpander(int tabWidth, std::size_t bufferSize, std::size_t shareFrom)
    : m_tabWidth(tabWidth < 1 ? 1 : tabWidth), m_inputSize(bufferSize < 1                ? 1
                                                           : bufferSize > kMaxBufferSize ? kMaxBufferSize
                                                                                         : bufferSize),
      // One read and the CR carried over from the one before, every byte
      // expanded as far as it can be without a look at the room left.
      m_outputSize(static_cast<std::size_t>(MaxBytesPerByte()) * (m_inputSize + 1) + kSlack),
      // A CR that ended the previous read is put back in front of the next
      // one, so that a CR LF pair is always seen whole.
      m_input(AllocateBytes(1 + m_inputSize + kInputPadding)), m_output(AllocateBytes(m_outputSize)),
      m_shareFrom(shareFrom),
      // A second output buffer only where a read can be shared: without it
      // the conversion runs on one thread.
      m_secondOutput(shareFrom != 0 && shareFrom <= m_inputSize && m_tabWidth <= kShortTab
                         ? AllocateBytes(m_outputSize)
                         : nullptr) {}

int TabExpander::MaxBytesPerByte() const {
    // LF makes two bytes; a tab up to kShortTab without a check (a wider one
    // checks the room itself).
    int tab = m_tabWidth < kShortTab ? m_tabWidth : kShortTab;
    return tab > 2 ? tab : 2;
}

template <TabExpander::TabKind kind> int TabExpander::Expand(ByteReader& reader, ByteWriter& writer) {
    const int tabWidth = m_tabWidth;
    const std::size_t perByte = static_cast<std::size_t>(MaxBytesPerByte());

    unsigned char* const inputBegin = reinterpret_cast<unsigned char*>(m_input.get());
    Output output(m_output.get(), m_outputSize - kSlack, tabWidth, writer);
    char* out = output.Begin();
    bool carriedCr = false; // the last byte read was a CR whose successor is not known yet

    // Large reads are converted in two halves at once, where the machine
    // runs two threads at once; the second thread is started at the first.
    const bool mayShare =
        kind != TabKind::Wide && m_secondOutput != nullptr && SpanWorker::ProcessorCount() > 1;
    std::unique_ptr<SpanWorker> worker;

    for (;;) {
        const unsigned char* in = inputBegin;
        if (carriedCr)
            inputBegin[0] = '\r';
        long got = reader.Read(reinterpret_cast<char*>(inputBegin + carriedCr), m_inputSize);
        if (got <= 0 || static_cast<unsigned long>(got) > m_inputSize) {
            // The end of the input, or a failed read: a carried CR had no LF after it.
            if (carriedCr) {
                if (!output.MakeRoom(out, 1))
                    return EXPAND_WRITE_FAILED;
                *out++ = '\r';
            }
            if (!output.Flush(out))
                return EXPAND_WRITE_FAILED;
            return got == 0 ? EXPAND_OK : EXPAND_READ_FAILED;
        }
        unsigned char* const inEnd = inputBegin + carriedCr + got;
        // The zero byte, and defined bytes behind it for the vector loads
        // that reach past it (their values are never used).
        std::memset(inEnd, kEndOfRead, kInputPadding);
        carriedCr = false;
        // From here on every byte of this read fits without another check.
        if (!output.MakeRoom(out, perByte * static_cast<std::size_t>(inEnd - in)))
            return EXPAND_WRITE_FAILED;

        const unsigned char* secondBegin = nullptr;
        unsigned char* cut = nullptr;
        if (mayShare && static_cast<std::size_t>(got) >= m_shareFrom) {
            if (!worker)
                worker.reset(new (std::nothrow) SpanWorker);
            if (worker && worker->Started())
                cut = LineEndToCutAt(inputBegin, inEnd, secondBegin);
        }
        if (cut == nullptr) {
            SpanResult span = ConvertSpan<kind>(in, inEnd, out, output, perByte, tabWidth);
            out = span.out;
            switch (span.end) {
            case SpanEnd::Done:
                continue;
            case SpanEnd::CarriedCr:
                carriedCr = true;
                continue;
            case SpanEnd::EndOfText:
                return output.Flush(out) ? EXPAND_OK : EXPAND_WRITE_FAILED;
            case SpanEnd::WriteFailed:
                return EXPAND_WRITE_FAILED;
            }
        }

        // The second half starts a line, so it is converted apart, into a
        // buffer of its own, while this thread converts the first half up
        // to the line end where the read is cut (its stop byte goes there).
        Output secondOutput(m_secondOutput.get(), m_outputSize - kSlack, tabWidth, writer);
        SecondHalf<kind> second{secondBegin, inEnd, &secondOutput, perByte, tabWidth, {}};
        *cut = kEndOfRead;
        worker->Post(&SecondHalf<kind>::Convert, &second);
        SpanResult first = ConvertSpan<kind>(in, cut, out, output, perByte, tabWidth);
        worker->Wait();
        out = first.out;
        if (first.end == SpanEnd::EndOfText)
            return output.Flush(out) ? EXPAND_OK : EXPAND_WRITE_FAILED;
        // A CR right before the cut is followed by the CR of a CR LF pair:
        // it stands alone.
        if (first.end == SpanEnd::CarriedCr)
            *out++ = '\r';
        std::memcpy(out, "\r\n", 2);
        out += 2;
        output.StartLine(out);
        if (!output.Flush(out) || !output.Absorb(secondOutput, second.result.out))
            return EXPAND_WRITE_FAILED;
        if (second.result.end == SpanEnd::EndOfText)
            return EXPAND_OK;
        carriedCr = second.result.end == SpanEnd::CarriedCr;
    }
}

int TabExpander::Run(ByteReader& reader, ByteWriter& writer) {
    if (m_tabWidth > kShortTab)
        return Expand<TabKind::Wide>(reader, writer);
    if ((m_tabWidth & (m_tabWidth - 1)) == 0)
        return Expand<TabKind::PowerOfTwo>(reader, writer);
    return Expand<TabKind::Short>(reader, writer);
}

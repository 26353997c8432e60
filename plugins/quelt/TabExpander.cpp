#include "TabExpander.h"

#include "SpanWorker.h"

#include <atomic>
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

// The bits of 48 bytes are one 64-bit word where the processor has such
// words. A 32-bit build keeps them in two 32-bit words, where a shift or a
// count of a 64-bit word would be several instructions or a call to the
// compiler's library; QUELT_NARROW_MASKS builds that on a 64-bit processor
// too, so that it can be tested.
#if defined(__x86_64__) && !defined(QUELT_NARROW_MASKS)
#define QUELT_WIDE_MASKS 1
#else
#define QUELT_WIDE_MASKS 0
#endif

namespace {

constexpr std::size_t kMaxBufferSize = 64 * 1024 * 1024;

// The bytes one vector load or store takes, and the bytes the copy of
// ordinary bytes looks at in one round.
constexpr std::size_t kVector = 16;
constexpr std::size_t kScan = 3 * kVector;

// The widest tab written without a look at the room left: a tab is at most
// this many spaces, so a read can be converted in one go.
constexpr int kShortTab = 16;

// Behind the bytes of each read: a zero byte, below 0x20 like every special
// byte, so that each scan for the next special byte stops there at the
// latest; then room for a round of the copy that starts at the zero byte.
constexpr unsigned char kEndOfRead = 0;
constexpr std::size_t kInputPadding = 1 + kScan;

// Bytes that the loop may store beyond what it keeps: a round of the copy,
// or a whole vector of spaces (also where none are kept).
constexpr std::size_t kSlack = kScan;

std::unique_ptr<char[]> AllocateBytes(std::size_t size) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}

#if QUELT_SSE2

// The bits of the bytes below 0x20 among sixteen: adding 0x60 takes
// exactly those above 0x5F as signed bytes, in two steps that may reuse the
// register of the bytes.
inline unsigned ControlBytes(__m128i chunk) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_add_epi8(chunk, _mm_set1_epi8(0x60)), _mm_set1_epi8(0x5F))));
}

// One bit for each of 48 bytes, from the masks of its three sixteens.
#if QUELT_WIDE_MASKS
using Mask48 = std::uint64_t;

inline Mask48 MakeMask(unsigned first, unsigned second, unsigned third) {
    return first | second << 16 | static_cast<std::uint64_t>(third) << 32;
}
inline bool AnyBit(Mask48 mask) {
    return mask != 0;
}
// The lowest set bit; there must be one.
inline std::size_t LowestBit(Mask48 mask) {
    return static_cast<unsigned>(__builtin_ctzll(mask));
}
// The lowest set bit from bit `from` (0 to 16) on, or 48 where none is.
inline std::size_t LowestBitFrom(Mask48 mask, std::size_t from) {
    return static_cast<unsigned>(__builtin_ctzll((mask | std::uint64_t{1} << kScan) >> from)) + from;
}
#else
struct Mask48 {
    std::uint32_t low;  // bytes 0 to 31
    std::uint32_t high; // bytes 32 to 47
};

inline Mask48 MakeMask(unsigned first, unsigned second, unsigned third) {
    return {first | second << 16, third};
}
inline bool AnyBit(Mask48 mask) {
    return (mask.low | mask.high) != 0;
}
// The lowest set bit of the two words, taken from the low one unless it is
// empty, without a branch.
inline std::size_t LowestBitOf(std::uint32_t low, std::uint32_t high) {
    std::uint32_t inHigh = 0u - static_cast<std::uint32_t>(low == 0);
    return static_cast<unsigned>(__builtin_ctz((low & ~inHigh) | (high & inHigh))) + (inHigh & 32u);
}
inline std::size_t LowestBit(Mask48 mask) {
    return LowestBitOf(mask.low, mask.high);
}
inline std::size_t LowestBitFrom(Mask48 mask, std::size_t from) {
    return LowestBitOf(mask.low & ~0u << from, mask.high | 1u << (kScan - 32));
}
#endif

// Copies ordinary bytes (0x20 and above) from in to out, up to the next
// byte below 0x20, and leaves both pointers there. Looks at 48 bytes at a
// time: most lines of text end within them, so the loop is nearly always
// left after its first round, a branch the processor guesses right, where
// with sixteen bytes a round the number of rounds varies from line to line.
// May store up to 48 bytes beyond that point.
inline void CopyOrdinaryBytes(const unsigned char*& in, char*& out) {
    for (;;) {
        __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + kVector));
        __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * kVector));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kVector), second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * kVector), third);
        Mask48 control = MakeMask(ControlBytes(first), ControlBytes(second), ControlBytes(third));
        if (AnyBit(control)) {
            std::size_t ordinary = LowestBit(control);
            in += ordinary;
            out += ordinary;
            return;
        }
        in += kScan;
        out += kScan;
    }
}

// Writes count spaces at out, in whole vectors: may store up to 16 more.
// The first vector is stored whatever the count, so that the usual few
// spaces (and none) take no branch.
inline void WriteSpaces(char* out, std::size_t count) {
    const __m128i spaces = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), spaces);
    for (; count > kVector; count -= kVector)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - kVector), spaces);
}

// Writes the tabs at `in` as spaces, the first up to the next tab stop
// (remainder: the column modulo the tab width), each further one a whole
// tab on; then copies the ordinary bytes behind them, leaving out behind
// them. Returns the offset from `in` of the next byte below 0x20 behind the
// tabs, or 48 where the text goes on beyond the 48 bytes looked at (it is
// copied that far). One look at the bytes finds both the tabs' end and the
// text's, so the copy need not wait for the tabs to be counted. May store
// up to 48 bytes beyond out.
inline std::size_t TabsThenText(const unsigned char* in, char*& out, std::size_t width,
                                std::size_t remainder) {
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + kVector));
    __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * kVector));
    __m128i tabBytes = _mm_cmpeq_epi8(first, _mm_set1_epi8('\t'));
    std::size_t tabs =
        static_cast<unsigned>(__builtin_ctz(~static_cast<unsigned>(_mm_movemask_epi8(tabBytes))));
    std::size_t spaces = tabs * width - (tabs != 0 ? remainder : 0);
    WriteSpaces(out, spaces);
    out += spaces;
    unsigned firstControl = ControlBytes(first);
    // The bytes go out from where the tabs were, these turned into spaces
    // (0x09 to 0x20: the bits 0x29 flipped) over the last of the spaces
    // written, so that the text starts at out. Tabs further on lie beyond
    // the next byte below 0x20, where nothing stored is kept.
    first = _mm_xor_si128(first, _mm_and_si128(tabBytes, _mm_set1_epi8(0x29)));
    char* from = out - tabs;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(from), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(from + kVector), second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(from + 2 * kVector), third);
    std::size_t next = LowestBitFrom(MakeMask(firstControl, ControlBytes(second), ControlBytes(third)), tabs);
    out += next - tabs;
    return next;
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

inline std::size_t TabsThenText(const unsigned char* in, char*& out, std::size_t width,
                                std::size_t remainder) {
    std::size_t tabs = TabsAt(in);
    std::size_t spaces = tabs * width - (tabs != 0 ? remainder : 0);
    WriteSpaces(out, spaces);
    out += spaces;
    std::size_t next = tabs;
    while (next < kScan && in[next] >= 0x20)
        *out++ = static_cast<char>(in[next++]);
    return next;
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

    // Where the current line began, as an address: a number, as the line
    // may have begun in output already handed on.
    std::uintptr_t LineAddress() const { return reinterpret_cast<std::uintptr_t>(m_begin) + m_lineStart; }
    void SetLineAddress(std::uintptr_t at) {
        m_lineStart = static_cast<std::ptrdiff_t>(at - reinterpret_cast<std::uintptr_t>(m_begin));
    }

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

    // Goes on with a line that reached `column` in earlier output.
    void ContinueLine(std::ptrdiff_t column) { m_lineStart = -column; }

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
    constexpr bool kWide = kind == TabExpander::TabKind::Wide;
    // Where the current line began, kept here while the loop runs (short
    // tabs only: wide ones may flush the output, which keeps it itself).
    std::uintptr_t lineAt = output.LineAddress();
    auto leave = [&](SpanEnd how) {
        if (!kWide)
            output.SetLineAddress(lineAt);
        return SpanResult{how, out};
    };

    // The tabs at `in` and the ordinary bytes behind them; leaves in at the
    // next byte below 0x20.
    const std::size_t width = static_cast<std::size_t>(tabWidth);
    auto tabsThenText = [&](std::size_t remainder) {
        std::size_t next = TabsThenText(in, out, width, remainder);
        in += next;
        if (next == kScan) // the text goes on beyond the bytes looked at
            CopyOrdinaryBytes(in, out);
    };
    auto lineEnd = [&] {
        std::memcpy(out, "\r\n", 2);
        out += 2;
        if (kWide) {
            output.StartLine(out);
        } else {
            // Indentation (or none) and the line's text right away.
            lineAt = reinterpret_cast<std::uintptr_t>(out);
            tabsThenText(0);
        }
    };

    if (!kWide)
        CopyOrdinaryBytes(in, out);
    for (;;) {
        if (kWide)
            CopyOrdinaryBytes(in, out);
        unsigned char byte = *in++;
        if (byte == '\n') {
            lineEnd();
            continue;
        }
        if (byte == '\t') {
            if (!kWide) {
                std::size_t column = reinterpret_cast<std::uintptr_t>(out) - lineAt;
                --in;
                tabsThenText(kind == TabExpander::TabKind::PowerOfTwo ? column & (width - 1)
                                                                      : column % width);
            } else if (!output.WriteWideTab(out) ||
                       !output.MakeRoom(out, perByte * static_cast<std::size_t>(end - in))) {
                return leave(SpanEnd::WriteFailed);
            }
            continue;
        }
        if (byte == '\r') {
            if (*in == '\n') { // CR LF reads as LF
                ++in;
                lineEnd();
                continue;
            }
            if (in == end)
                return leave(SpanEnd::CarriedCr);
            *out++ = '\r';
            if (!kWide)
                CopyOrdinaryBytes(in, out);
            continue;
        }
        if (byte == 0x1A) // the end of the text
            return leave(SpanEnd::EndOfText);
        if (in > end) // the zero byte behind the span
            return leave(SpanEnd::Done);
        *out++ = static_cast<char>(byte); // any other byte below 0x20
        if (!kWide)
            CopyOrdinaryBytes(in, out);
    }
}

// How the text written so far ends: what the conversion of the next read
// starts from.
struct LineState {
    std::ptrdiff_t column = 0; // of the last line, modulo the tab width
    bool carriedCr = false;    // the last byte read is a CR not yet written
};

// Hands data on to the writer, never an empty piece.
bool WritePiece(ByteWriter& writer, const char* begin, const char* end) {
    return begin == end || writer.Write(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

// Two lanes, each with buffers of its own, take the reads in turn: lane 0
// the even ones, lane 1 the odd ones. Reads and writes keep the file's
// order, passed on from lane to lane; the conversion in between runs in
// both lanes at once, and so do one lane's reading and writing and the
// other's converting.
//
// Each read is converted in two parts. All after its first line end starts
// a line, so the lane converts it as soon as the read is done. The part up
// to that line end (the whole read, if it has none) goes on from the text
// before it: the lane converts it once it has the turn to write, and with
// it how that text ended (the column, a CR whose successor was unknown).
class TabExpander::Lanes {
public:
    Lanes(TabExpander& expander, ByteReader& reader, ByteWriter& writer)
        : m_expander(expander), m_reader(reader), m_writer(writer) {}

    template <TabKind kind> void Run(int lane);
    template <TabKind kind> static void RunSecond(void* lanes) { static_cast<Lanes*>(lanes)->Run<kind>(1); }
    // Ends both lanes soon: a fault ended one of them.
    static void StopBoth(void* lanes) {
        static_cast<Lanes*>(lanes)->m_stopped.store(true, std::memory_order_release);
    }
    int Result() const { return m_result; }

private:
    // One read of a lane, and its part converted ahead.
    struct Read {
        unsigned char* begin;   // the first byte read; one byte of room before it
        unsigned char* end;     // behind the last byte read
        unsigned char* lineEnd; // behind the read's first LF, or end
        char* output;           // the lane's output buffer
        char* restOutput;       // where the part after lineEnd was converted
        SpanResult rest;
        std::ptrdiff_t restColumn;
    };

    template <TabKind kind> void ConvertRest(Read& read);
    template <TabKind kind> bool WriteRead(Read& read);
    bool Finish(long got);

    TabExpander& m_expander;
    ByteReader& m_reader;
    ByteWriter& m_writer;
    std::atomic<unsigned long> m_readTurn{0};  // the number of the next read
    std::atomic<unsigned long> m_writeTurn{0}; // the number of the next read to write
    std::atomic<bool> m_inputEnded{false};     // a read found the end or failed: no more reads
    std::atomic<bool> m_stopped{false};        // the run has its result: no more reads or writes
    // Only the lane whose turn it is to write touches these.
    LineState m_state;
    int m_result = EXPAND_OK;
};

template <TabExpander::TabKind kind> void TabExpander::Lanes::Run(int lane) {
    unsigned char* const input = reinterpret_cast<unsigned char*>(m_expander.LaneInput(lane));
    char* const output = m_expander.LaneOutput(lane);
    for (unsigned long turn = static_cast<unsigned long>(lane);; turn += 2) {
        SpinUntil([&] {
            return m_readTurn.load(std::memory_order_acquire) == turn ||
                   m_stopped.load(std::memory_order_acquire);
        });
        if (m_stopped.load(std::memory_order_acquire) || m_inputEnded.load(std::memory_order_acquire))
            return;
        long got = m_reader.Read(reinterpret_cast<char*>(input + 1), m_expander.m_inputSize);
        bool last = got <= 0 || static_cast<unsigned long>(got) > m_expander.m_inputSize;
        if (last)
            m_inputEnded.store(true, std::memory_order_release);
        m_readTurn.store(turn + 1, std::memory_order_release);

        Read read{};
        if (!last) {
            read.begin = input + 1;
            read.end = read.begin + got;
            read.output = output;
            ConvertRest<kind>(read);
        }

        SpinUntil([&] {
            return m_writeTurn.load(std::memory_order_acquire) == turn ||
                   m_stopped.load(std::memory_order_acquire);
        });
        if (m_stopped.load(std::memory_order_acquire))
            return;
        if (last ? !Finish(got) : !WriteRead<kind>(read)) {
            m_stopped.store(true, std::memory_order_release);
            return;
        }
        m_writeTurn.store(turn + 1, std::memory_order_release);
    }
}

template <TabExpander::TabKind kind> void TabExpander::Lanes::ConvertRest(Read& read) {
    // The zero byte, and defined bytes behind it for the vector loads that
    // reach past it (their values are never used).
    std::memset(read.end, kEndOfRead, kInputPadding);
    void* lineFeed = std::memchr(read.begin, '\n', static_cast<std::size_t>(read.end - read.begin));
    read.lineEnd = lineFeed != nullptr ? static_cast<unsigned char*>(lineFeed) + 1 : read.end;
    // The first part, with a CR carried in front of it, goes first; the
    // stores of its conversion may reach kSlack bytes beyond it.
    const std::size_t perByte = static_cast<std::size_t>(m_expander.MaxBytesPerByte());
    read.restOutput =
        read.output + perByte * static_cast<std::size_t>(read.lineEnd - read.begin + 1) + kSlack;
    Output rest(read.restOutput, m_expander.m_outputSize, m_expander.m_tabWidth, m_writer);
    read.rest =
        ConvertSpan<kind>(read.lineEnd, read.end, read.restOutput, rest, perByte, m_expander.m_tabWidth);
    read.restColumn = rest.Column(read.rest.out) % m_expander.m_tabWidth;
}

template <TabExpander::TabKind kind> bool TabExpander::Lanes::WriteRead(Read& read) {
    const int tabWidth = m_expander.m_tabWidth;
    unsigned char* first = read.begin;
    if (m_state.carriedCr)
        *--first = '\r';
    // The part after the line end is converted: the zero byte that ends
    // the first part may go over its first byte.
    *read.lineEnd = kEndOfRead;
    Output head(read.output, m_expander.m_outputSize, tabWidth, m_writer);
    head.ContinueLine(m_state.column);
    SpanResult firstPart =
        ConvertSpan<kind>(first, read.lineEnd, read.output, head,
                          static_cast<std::size_t>(m_expander.MaxBytesPerByte()), tabWidth);
    // With a second part, the first goes right in front of it, so that one
    // write takes both.
    const bool withRest = firstPart.end != SpanEnd::EndOfText && read.lineEnd != read.end;
    char* from = read.output;
    char* to = firstPart.out;
    if (withRest) {
        std::size_t firstSize = static_cast<std::size_t>(firstPart.out - read.output);
        from = read.restOutput - firstSize;
        std::memmove(from, read.output, firstSize);
        to = read.rest.out;
    }
    if (!WritePiece(m_writer, from, to)) {
        m_result = EXPAND_WRITE_FAILED;
        return false;
    }
    if (firstPart.end == SpanEnd::EndOfText)
        return false; // with EXPAND_OK
    if (!withRest) {
        m_state.column = head.Column(firstPart.out) % tabWidth;
        m_state.carriedCr = firstPart.end == SpanEnd::CarriedCr;
        return true;
    }
    if (read.rest.end == SpanEnd::EndOfText)
        return false;
    m_state.column = read.restColumn;
    m_state.carriedCr = read.rest.end == SpanEnd::CarriedCr;
    return true;
}

// The end of the input, or a failed read: a carried CR had no LF after it.
bool TabExpander::Lanes::Finish(long got) {
    if (m_state.carriedCr && !m_writer.Write("\r", 1))
        m_result = EXPAND_WRITE_FAILED;
    else
        m_result = got == 0 ? EXPAND_OK : EXPAND_READ_FAILED;
    return false;
}

TabExpander::TabExpander(int tabWidth, std::size_t bufferSize, std::size_t shareFrom)
    : m_tabWidth(tabWidth < 1 ? 1 : tabWidth), m_inputSize(bufferSize < 1                ? 1
                                                           : bufferSize > kMaxBufferSize ? kMaxBufferSize
                                                                                         : bufferSize),
      // One read and the CR carried over from the one before, every byte
      // expanded as far as it can be without a look at the room left.
      m_outputSize(static_cast<std::size_t>(MaxBytesPerByte()) * (m_inputSize + 1) + kSlack),
      // A CR that ended the previous read is put back in front of the next
      // one, so that a CR LF pair is always seen whole.
      // The output buffer has room for a lane's two parts (see Lanes).
      m_input(AllocateBytes(1 + m_inputSize + kInputPadding)), m_output(AllocateBytes(m_outputSize + kSlack)),
      // Buffers for a second lane only where reads can be shared: without
      // them the conversion runs on one thread.
      m_secondInput(shareFrom != 0 && shareFrom <= m_inputSize && m_tabWidth <= kShortTab
                        ? AllocateBytes(1 + m_inputSize + kInputPadding)
                        : nullptr),
      m_secondOutput(m_secondInput != nullptr ? AllocateBytes(m_outputSize + kSlack) : nullptr) {}

char* TabExpander::LaneInput(int lane) const {
    return lane == 0 ? m_input.get() : m_secondInput.get();
}
char* TabExpander::LaneOutput(int lane) const {
    return lane == 0 ? m_output.get() : m_secondOutput.get();
}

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
}

template <TabExpander::TabKind kind> int TabExpander::ExpandInLanes(ByteReader& reader, ByteWriter& writer) {
    // Two lanes where the machine runs two threads at once and a second
    // thread can be started; else one.
    if (m_secondOutput == nullptr || SpanWorker::ProcessorCount() < 2)
        return Expand<kind>(reader, writer);
    SpanWorker worker;
    if (!worker.Started())
        return Expand<kind>(reader, writer);
    Lanes lanes(*this, reader, writer);
    worker.Post(&Lanes::RunSecond<kind>, &Lanes::StopBoth, &lanes);
    lanes.Run<kind>(0);
    if (!worker.Wait())
        return EXPAND_WORKER_FAULTED;
    return lanes.Result();
}

int TabExpander::Run(ByteReader& reader, ByteWriter& writer) {
    if (m_tabWidth > kShortTab)
        return Expand<TabKind::Wide>(reader, writer);
    if ((m_tabWidth & (m_tabWidth - 1)) == 0)
        return ExpandInLanes<TabKind::PowerOfTwo>(reader, writer);
    return ExpandInLanes<TabKind::Short>(reader, writer);
}

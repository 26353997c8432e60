#include "SpanRun.h"

#include "SpanWorker.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

// How far from a read's start a cut is looked for: the part before it goes
// on from the text of the read before.
constexpr std::size_t kCutWindow = 4096;

// The most read at once.
constexpr std::size_t kMaxReadSize = 64 * 1024 * 1024;

// Reads smaller than this are not worth a second thread.
constexpr std::size_t kSharedReadSize = 8 * kCutWindow;

} // namespace

bool SpanRun::Prepare(unsigned long long sourceSize, std::size_t readSize) {
    m_readSize = readSize < 1 ? 1 : readSize > kMaxReadSize ? kMaxReadSize : readSize;
    m_shared =
        sourceSize >= kSharedSize && m_readSize >= kSharedReadSize && SpanWorker::ProcessorCount() >= 2;
    m_buffers[1] = Buffers();
    return Allocate(&m_buffers[0]) && (!m_shared || Allocate(&m_buffers[1]));
}

bool SpanRun::Allocate(Buffers* buffers) const {
    const std::size_t inputSize = kCarryRoom + m_readSize;
    // A read's two parts are converted apart, each with its own slack
    // behind it.
    buffers->output.reset(new (std::nothrow) unsigned char[m_converter.OutputPerInputByte() * inputSize +
                                                           2 * SpanConverter::kOutputSlack]);
    buffers->input.reset(new (std::nothrow) unsigned char[inputSize]);
    return buffers->input != nullptr && buffers->output != nullptr;
}

unsigned long long SpanRun::MostOutput(unsigned long long sourceSize) const {
    return m_converter.OutputPerInputByte() * sourceSize;
}

int SpanRun::RunAlone(ByteReader& reader, ByteWriter& writer) {
    unsigned char* const input = m_buffers[0].input.get();
    unsigned char* const output = m_buffers[0].output.get();
    std::size_t carried = 0;
    bool atStart = true;
    SpanConverter::State state = m_converter.FirstState();
    for (;;) {
        const long got = reader.Read(reinterpret_cast<char*>(input + carried), m_readSize);
        if (got < 0 || static_cast<unsigned long>(got) > m_readSize)
            return TEXT_RUN_READ_FAILED;
        const bool final = got == 0;
        const std::size_t size = carried + static_cast<std::size_t>(got);
        std::size_t written = 0, consumed = 0;
        const int result =
            m_converter.ConvertSpanFrom(&state, input, size, atStart, final, output, &written, &consumed);
        if (result != TEXT_RUN_OK)
            return result;
        if (written != 0 && !writer.Write(reinterpret_cast<const char*>(output), written))
            return TEXT_RUN_WRITE_FAILED;
        if (final)
            return TEXT_RUN_OK;
        atStart = atStart && consumed == 0;
        carried = size - consumed;
        if (consumed > size || carried > kCarryRoom)
            return TEXT_RUN_READ_FAILED; // a converter that leaves more than a character unfinished
        std::memmove(input, input + consumed, carried);
    }
}

// Two lanes, each with buffers of its own, take the reads in turn: lane 0
// the even ones, lane 1 the odd ones. Reads and writes keep the file's
// order, passed on from lane to lane; the conversion in between runs in
// both lanes at once, and so do one lane's reading and writing and the
// other's converting. Each lane's bytes stay with its own thread from the
// read to the write: only a character left unfinished at a read's end
// passes to the other lane.
//
// Each read is converted in two parts. All after the first cut (within
// kCutWindow of its start) converts on its own, from the state a cut has,
// so the lane converts it as soon as the read is done. The part before the
// cut (the whole read, where the converter finds no cut) goes on from the
// text before it, its unfinished bytes and its state: the lane converts it
// once it has the turn to write, and where it ends in another state than
// the part after it was converted from, converts that part again.
//
// The turns, which the waiting lane reads over and over, have a cache line
// of their own: a store of the other lane's to a neighbour (a local of its
// conversion, where the object lives on its stack) would otherwise take the
// line from under it at each store.
class alignas(64) SpanRun::Lanes {
public:
    Lanes(SpanRun& run, ByteReader& reader, ByteWriter& writer)
        : m_run(run), m_reader(reader), m_writer(writer), m_state(run.m_converter.FirstState()) {}

    void Run(int lane);
    static void RunSecond(void* lanes) { static_cast<Lanes*>(lanes)->Run(1); }
    // Ends both lanes soon: a fault ended one of them.
    static void StopBoth(void* lanes) {
        static_cast<Lanes*>(lanes)->m_stopped.store(true, std::memory_order_release);
    }
    int Result() const { return m_result; }

private:
    // One read of a lane, and its part converted ahead.
    struct Read {
        unsigned char* begin; // the first byte read; kCarryRoom bytes of room before it
        unsigned char* end;   // behind the last byte read
        unsigned char* cut;   // where the part converted ahead begins; end if none
        unsigned char* output;
        unsigned char* restOutput; // where the part from the cut was converted
        std::size_t restWritten;
        unsigned char* restEnd; // behind the last byte of it converted
        int restResult;
        SpanConverter::State restState; // the state that part ends in
    };

    void ConvertRest(Read& read);
    void ConvertFromCut(Read& read, SpanConverter::State state);
    int WriteRead(Read& read, bool last);
    void Stop(int result);

    SpanRun& m_run;
    ByteReader& m_reader;
    ByteWriter& m_writer;
    alignas(64) std::atomic<unsigned long> m_readTurn{0}; // the number of the next read
    std::atomic<unsigned long> m_writeTurn{0};            // the number of the next read to write
    std::atomic<bool> m_inputEnded{false};                // a read found the end or failed: no more reads
    std::atomic<bool> m_stopped{false};                   // the run has its result: no more reads or writes
    // Only the lane whose turn it is to write touches these.
    alignas(64) unsigned char m_carry[kCarryRoom]; // what the text before left unfinished
    std::size_t m_carried = 0;
    SpanConverter::State m_state; // where the text converted so far left it
    bool m_atStart = true;        // nothing of the text converted yet
    int m_result = TEXT_RUN_OK;
};

void SpanRun::Lanes::Run(int lane) {
    Buffers& buffers = m_run.m_buffers[lane];
    for (unsigned long turn = static_cast<unsigned long>(lane);; turn += 2) {
        SpinUntil([&] {
            return m_readTurn.load(std::memory_order_acquire) == turn ||
                   m_stopped.load(std::memory_order_acquire);
        });
        if (m_stopped.load(std::memory_order_acquire) || m_inputEnded.load(std::memory_order_acquire))
            return;
        unsigned char* const begin = buffers.input.get() + kCarryRoom;
        const long got = m_reader.Read(reinterpret_cast<char*>(begin), m_run.m_readSize);
        const bool failed = got < 0 || static_cast<unsigned long>(got) > m_run.m_readSize;
        const bool last = failed || got == 0;
        if (last)
            m_inputEnded.store(true, std::memory_order_release);
        m_readTurn.store(turn + 1, std::memory_order_release);

        Read read{};
        read.begin = begin;
        read.end = last ? begin : begin + got;
        read.cut = read.end;
        read.output = buffers.output.get();
        if (!last)
            ConvertRest(read);

        SpinUntil([&] {
            return m_writeTurn.load(std::memory_order_acquire) == turn ||
                   m_stopped.load(std::memory_order_acquire);
        });
        if (m_stopped.load(std::memory_order_acquire))
            return;
        if (failed) {
            Stop(TEXT_RUN_READ_FAILED);
            return;
        }
        const int result = WriteRead(read, last);
        if (result != TEXT_RUN_OK || last) {
            Stop(result);
            return;
        }
        m_writeTurn.store(turn + 1, std::memory_order_release);
    }
}

void SpanRun::Lanes::ConvertRest(Read& read) {
    SpanConverter& converter = m_run.m_converter;
    const std::size_t size = static_cast<std::size_t>(read.end - read.begin);
    const unsigned char* const cut =
        converter.CutBefore(read.begin, read.begin + (size < kCutWindow ? size : kCutWindow));
    if (cut == nullptr || cut <= read.begin || cut >= read.end)
        return; // all of the read goes on from the text before it
    read.cut = const_cast<unsigned char*>(cut);
    // The part before the cut, and what the read before left unfinished in
    // front of it, is converted in front of this part.
    const std::size_t perByte = converter.OutputPerInputByte();
    read.restOutput = read.output + perByte * (kCarryRoom + static_cast<std::size_t>(cut - read.begin)) +
                      SpanConverter::kOutputSlack;
    ConvertFromCut(read, converter.CutState());
}

void SpanRun::Lanes::ConvertFromCut(Read& read, SpanConverter::State state) {
    const std::size_t restSize = static_cast<std::size_t>(read.end - read.cut);
    std::size_t consumed = 0;
    read.restState = state;
    read.restResult = m_run.m_converter.ConvertSpanFrom(&read.restState, read.cut, restSize, false, false,
                                                        read.restOutput, &read.restWritten, &consumed);
    if (read.restResult == TEXT_RUN_OK && (consumed > restSize || restSize - consumed > kCarryRoom))
        read.restResult = TEXT_RUN_READ_FAILED; // a converter that leaves more than a character unfinished
    read.restEnd = read.cut + consumed;
}

int SpanRun::Lanes::WriteRead(Read& read, bool last) {
    SpanConverter& converter = m_run.m_converter;
    // The part before the cut goes on from what the read before left
    // unfinished, which is put in front of it.
    unsigned char* const headBegin = read.begin - m_carried;
    std::memcpy(headBegin, m_carry, m_carried);
    const std::size_t headSize = static_cast<std::size_t>(read.cut - headBegin);
    // A character ends at the cut: one left unfinished there is no text.
    const bool withRest = read.cut != read.end;
    std::size_t headWritten = 0, consumed = 0;
    SpanConverter::State state = m_state;
    const int result = converter.ConvertSpanFrom(&state, headBegin, headSize, m_atStart, last || withRest,
                                                 read.output, &headWritten, &consumed);
    if (result != TEXT_RUN_OK)
        return result;
    // The part after the cut was converted from the state a cut has as a
    // rule (after an escape back to ASCII, not shifted out); where the text
    // before it left another, it is converted again, from that one.
    if (withRest && state != converter.CutState())
        ConvertFromCut(read, state);
    m_state = withRest ? read.restState : state;
    m_atStart = m_atStart && consumed == 0 && !withRest;
    if (withRest && read.restResult != TEXT_RUN_OK)
        return read.restResult;
    if (consumed > headSize || headSize - consumed > (withRest || last ? 0 : kCarryRoom))
        return TEXT_RUN_READ_FAILED; // a converter that leaves more than a character unfinished
    // The part before the cut goes right in front of the rest, so that one
    // write takes both.
    unsigned char* from = read.output;
    unsigned char* to = read.output + headWritten;
    const unsigned char* unfinished = headBegin + consumed;
    if (withRest) {
        from = read.restOutput - headWritten;
        std::memmove(from, read.output, headWritten);
        to = read.restOutput + read.restWritten;
        unfinished = read.restEnd;
    }
    if (to != from &&
        !m_writer.Write(reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)))
        return TEXT_RUN_WRITE_FAILED;
    m_carried = static_cast<std::size_t>(read.end - unfinished);
    std::memcpy(m_carry, unfinished, m_carried);
    return TEXT_RUN_OK;
}

void SpanRun::Lanes::Stop(int result) {
    m_result = result;
    m_stopped.store(true, std::memory_order_release);
}

int SpanRun::Run(ByteReader& reader, ByteWriter& writer) {
    if (!m_shared)
        return RunAlone(reader, writer);
    // Where no second thread can be had, this one does all the work.
    SpanWorker worker;
    if (!worker.Started())
        return RunAlone(reader, writer);
    Lanes lanes(*this, reader, writer);
    worker.Post(Lanes::RunSecond, Lanes::StopBoth, &lanes);
    lanes.Run(0);
    if (!worker.Wait())
        return TEXT_RUN_WORKER_FAULTED;
    return lanes.Result();
}

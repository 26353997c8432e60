#include "SpanRun.h"

#include "SpanWorker.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace {

// The pieces a block is cut into, so that either thread finds one to take
// while the other is busy with its last.
constexpr std::size_t kPieces = 8;

// How far back from a block's end, and from each point where it is to be
// cut, a cut is looked for.
constexpr std::size_t kCutWindow = 4096;

// The most read at once.
constexpr std::size_t kMaxReadSize = 64 * 1024 * 1024;

// Reads smaller than this are not worth a second thread.
constexpr std::size_t kSharedReadSize = 8 * kCutWindow;

const unsigned char* LaterOf(const unsigned char* a, const unsigned char* b) {
    return a > b ? a : b;
}

} // namespace

// One block's pieces, converted by whichever thread takes each first.
struct SpanRun::Round {
    struct Piece {
        const unsigned char* in;
        std::size_t size;
        unsigned char* out;
        bool atStart;
        std::size_t written;
        int result;
    };

    SpanConverter* converter = nullptr;
    Piece pieces[kPieces];
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};

    // Converts pieces until none is left to take.
    void Take() {
        for (;;) {
            const std::size_t index = next.fetch_add(1, std::memory_order_relaxed);
            if (index >= count)
                return;
            Piece& piece = pieces[index];
            std::size_t consumed = 0;
            piece.result = converter->ConvertSpan(piece.in, piece.size, piece.atStart, true, piece.out,
                                                  &piece.written, &consumed);
        }
    }

    static void TakeOnWorker(void* round) { static_cast<Round*>(round)->Take(); }

    // The first refusal among the pieces, in the text's order; 0 if none.
    int Result() const {
        for (std::size_t i = 0; i < count; ++i)
            if (pieces[i].result != TEXT_RUN_OK)
                return pieces[i].result;
        return TEXT_RUN_OK;
    }

    bool WriteTo(ByteWriter& writer) const {
        for (std::size_t i = 0; i < count; ++i)
            if (pieces[i].written != 0 &&
                !writer.Write(reinterpret_cast<const char*>(pieces[i].out), pieces[i].written))
                return false;
        return true;
    }
};

bool SpanRun::Prepare(unsigned long long sourceSize, std::size_t readSize) {
    m_readSize = readSize < 1 ? 1 : readSize > kMaxReadSize ? kMaxReadSize : readSize;
    m_shared =
        sourceSize >= kSharedSize && m_readSize >= kSharedReadSize && SpanWorker::ProcessorCount() >= 2;
    m_carryRoom = m_shared ? kCutWindow : SpanConverter::kMaxUnfinished;
    m_buffers[1] = Buffers();
    return Allocate(&m_buffers[0]) && (!m_shared || Allocate(&m_buffers[1]));
}

bool SpanRun::Allocate(Buffers* buffers) const {
    const std::size_t inputSize = m_carryRoom + m_readSize;
    buffers->input.reset(new (std::nothrow) unsigned char[inputSize]);
    // Each piece's output has its own slack behind it.
    buffers->output.reset(new (std::nothrow) unsigned char[m_converter.OutputPerInputByte() * inputSize +
                                                           (kPieces + 1) * SpanConverter::kOutputSlack]);
    return buffers->input != nullptr && buffers->output != nullptr;
}

unsigned long long SpanRun::MostOutput(unsigned long long sourceSize) const {
    return m_converter.OutputPerInputByte() * sourceSize;
}

int SpanRun::Run(ByteReader& reader, ByteWriter& writer) {
    if (!m_shared)
        return RunAlone(reader, writer);
    // Where no second thread can be had, this one does all the work.
    SpanWorker worker;
    if (!worker.Started())
        return RunAlone(reader, writer);
    return RunShared(reader, writer, worker);
}

int SpanRun::RunAlone(ByteReader& reader, ByteWriter& writer) {
    unsigned char* const input = m_buffers[0].input.get();
    unsigned char* const output = m_buffers[0].output.get();
    std::size_t carried = 0;
    bool atStart = true;
    for (;;) {
        const long got = reader.Read(reinterpret_cast<char*>(input + carried), m_readSize);
        if (got < 0 || static_cast<unsigned long>(got) > m_readSize)
            return TEXT_RUN_READ_FAILED;
        const bool final = got == 0;
        const std::size_t size = carried + static_cast<std::size_t>(got);
        std::size_t written = 0, consumed = 0;
        const int result = m_converter.ConvertSpan(input, size, atStart, final, output, &written, &consumed);
        if (result != TEXT_RUN_OK)
            return result;
        if (written != 0 && !writer.Write(reinterpret_cast<const char*>(output), written))
            return TEXT_RUN_WRITE_FAILED;
        if (final)
            return TEXT_RUN_OK;
        atStart = atStart && consumed == 0;
        carried = size - consumed;
        if (consumed > size || carried > m_carryRoom)
            return TEXT_RUN_READ_FAILED; // a converter that leaves more than a character unfinished
        std::memmove(input, input + consumed, carried);
    }
}

int SpanRun::RunShared(ByteReader& reader, ByteWriter& writer, SpanWorker& worker) {
    // Each block is read behind the room for what the block before left
    // over, which is copied in front of it: the text of a round is
    // [input + m_carryRoom - carried, input + m_carryRoom + got).
    auto readInto = [&](Buffers& buffers, long* got) {
        *got = reader.Read(reinterpret_cast<char*>(buffers.input.get() + m_carryRoom), m_readSize);
        return *got >= 0 && static_cast<unsigned long>(*got) <= m_readSize;
    };
    const std::size_t outputPerByte = m_converter.OutputPerInputByte();
    Round rounds[2];
    Round* pending = nullptr; // converted, still to be written
    std::size_t current = 0;
    std::size_t carried = 0;
    bool atStart = true;
    long got = 0;
    if (!readInto(m_buffers[current], &got))
        return TEXT_RUN_READ_FAILED;
    for (;;) {
        Buffers& buffers = m_buffers[current];
        Buffers& next = m_buffers[1 - current];
        unsigned char* const begin = buffers.input.get() + m_carryRoom - carried;
        const unsigned char* const end = buffers.input.get() + m_carryRoom + got;
        Round& round = rounds[current];
        round.converter = &m_converter;
        round.count = 0;
        round.next.store(0, std::memory_order_relaxed);

        // The text of this round ends at a cut near the block's end; what
        // follows the cut goes on with the next block. At the end of the
        // input, all of it is converted.
        const bool final = got == 0;
        const unsigned char* cut = final ? end : m_converter.CutBefore(LaterOf(begin, end - kCutWindow), end);
        if (cut != nullptr) {
            const unsigned char* from = begin;
            for (std::size_t i = 1; i <= kPieces; ++i) {
                const unsigned char* to = cut;
                if (i < kPieces) {
                    const unsigned char* target = begin + (cut - begin) * i / kPieces;
                    to = target > from ? m_converter.CutBefore(LaterOf(from, target - kCutWindow), target)
                                       : nullptr;
                    if (to == nullptr || to <= from)
                        continue;
                }
                Round::Piece& piece = round.pieces[round.count];
                piece = Round::Piece{from,
                                     static_cast<std::size_t>(to - from),
                                     buffers.output.get() + outputPerByte * (from - begin) +
                                         round.count * SpanConverter::kOutputSlack,
                                     atStart && from == begin,
                                     0,
                                     TEXT_RUN_OK};
                ++round.count;
                from = to;
            }
            worker.Post(Round::TakeOnWorker, &round);
        }

        // While the worker converts: the last round's output goes out, the
        // rest of this block moves in front of the next, which is read.
        int result = TEXT_RUN_OK;
        if (pending != nullptr && !pending->WriteTo(writer))
            result = TEXT_RUN_WRITE_FAILED;
        pending = nullptr;
        std::size_t left = 0;
        if (cut == nullptr) {
            // No cut near the end: this thread converts the block alone,
            // and only an unfinished character goes on.
            Round::Piece& piece = round.pieces[round.count++];
            std::size_t consumed = 0;
            piece = Round::Piece{
                begin, static_cast<std::size_t>(end - begin), buffers.output.get(), atStart, 0, TEXT_RUN_OK};
            piece.result = m_converter.ConvertSpan(begin, piece.size, atStart, false, piece.out,
                                                   &piece.written, &consumed);
            left = piece.size - consumed;
            if (piece.result == TEXT_RUN_OK && (consumed > piece.size || left > m_carryRoom))
                piece.result =
                    TEXT_RUN_READ_FAILED; // a converter that leaves more than a character unfinished
            if (piece.result != TEXT_RUN_OK || result != TEXT_RUN_OK)
                return result != TEXT_RUN_OK ? result : piece.result; // nothing was posted
            cut = end - left;
            round.next.store(round.count, std::memory_order_relaxed); // nothing left to take
        } else {
            left = static_cast<std::size_t>(end - cut);
        }
        if (final) {
            round.Take();
            worker.Wait();
            if (result == TEXT_RUN_OK)
                result = round.Result();
            if (result == TEXT_RUN_OK && !round.WriteTo(writer))
                result = TEXT_RUN_WRITE_FAILED;
            return result;
        }
        std::memcpy(next.input.get() + m_carryRoom - left, cut, left);
        long nextGot = 0;
        const bool read = result == TEXT_RUN_OK && readInto(next, &nextGot);
        round.Take();
        worker.Wait();
        if (result != TEXT_RUN_OK)
            return result;
        if (!read)
            return TEXT_RUN_READ_FAILED;
        result = round.Result();
        if (result != TEXT_RUN_OK)
            return result;
        pending = &round;
        atStart = atStart && cut == begin;
        carried = left;
        got = nextGot;
        current = 1 - current;
    }
}

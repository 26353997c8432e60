// Runs a SpanConverter over a whole stream: the TextConversion that the
// text converter plug-ins hand to ConvertTextFile.
//
// A small source goes through in reads of its own size on the calling
// thread. A large one, where the machine has two processors, is converted
// by two threads that take the reads in turn: each reads, converts and
// writes every other read, in the file's order, while the other converts
// its own. A read's bytes stay with one thread, and in its processor's
// cache, from the read to the write. Where the converter says where its
// text may be cut, most of each read converts while the other thread reads
// or writes; where it does not, the reads convert in order, and only the
// reading and writing overlap. A state the text carries from span to span
// (SpanConverter::State) goes with the reads in the file's order. What is
// converted and written is the same either way.
//
// Memory is fixed once the source's size is known (Prepare): two reads of
// input and two of output for a large source, one of each for a small one.
#pragma once

#include "SpanConverter.h"
#include "TextConversion.h"

#include <cstddef>
#include <memory>

class SpanWorker;

class SpanRun : public TextConversion {
public:
    // Sources of at least this many bytes are converted by two threads.
    static constexpr unsigned long long kSharedSize = 512 * 1024;

    // The converter must outlive the run.
    explicit SpanRun(SpanConverter& converter) : m_converter(converter) {}

    bool Prepare(unsigned long long sourceSize, std::size_t readSize) override;
    unsigned long long MostOutput(unsigned long long sourceSize) const override;
    int Run(ByteReader& reader, ByteWriter& writer) override;

private:
    // Room before each read for what the text before it left unfinished.
    static constexpr std::size_t kCarryRoom = SpanConverter::kMaxUnfinished;

    struct Buffers {
        std::unique_ptr<unsigned char[]> input;  // unfinished bytes carried, then a read
        std::unique_ptr<unsigned char[]> output; // what the input becomes
    };
    class Lanes;

    bool Allocate(Buffers* buffers) const;
    int RunAlone(ByteReader& reader, ByteWriter& writer);

    SpanConverter& m_converter;
    std::size_t m_readSize = 0;
    bool m_shared = false;
    Buffers m_buffers[2];
};

// A converter core of type Span, made from its table, with the run that
// drives it over a stream: what the plug-ins' tests, fuzz targets and
// benchmarks convert streams in memory with. Memory is fixed at
// construction.
template <class Span> class SpanStream {
public:
    static constexpr std::size_t kDefaultReadSize = 256 * 1024;

    // readSize is the size of one read (at least 1); sourceSize, where
    // known, lets a large source be converted by two threads. The table
    // must outlive the converter.
    template <class Table>
    explicit SpanStream(const Table& table, std::size_t readSize = kDefaultReadSize,
                        unsigned long long sourceSize = 0)
        : m_span(table), m_run(m_span), m_ready(m_run.Prepare(sourceSize, readSize)) {}

    // False when the buffers could not be allocated; Run must not be called.
    bool Ready() const { return m_ready; }

    // Converts the whole input. May be called again for another stream.
    int Run(ByteReader& reader, ByteWriter& writer) { return m_run.Run(reader, writer); }

private:
    Span m_span;
    SpanRun m_run;
    bool m_ready;
};

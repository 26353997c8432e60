/*
 * Converts a source to UTF-8 in two stages: an AutoToUtf8 reads until it recognises the encoding,
 * then SpanRun, started from that recognition through KnownEncodingSpan, converts the rest.
 * Prepare must be called before Run, and each Prepare builds a new recognizer. CarriedReader gives
 * SpanRun the bytes the recognizer's decoder still held, followed by the rest of the stream.
 */
#include "AutoConversion.h"

#include <cstring>
#include <new>

namespace {

// The rest of a source: the bytes the recognition carried, then the reader's.
class CarriedReader : public ByteReader {
public:
    CarriedReader(const unsigned char* carried, std::size_t count, ByteReader& rest)
        : m_carried(carried), m_count(count), m_rest(rest) {}

    long Read(char* buffer, std::size_t capacity) override {
        if (m_count == 0)
            return m_rest.Read(buffer, capacity);
        // Carried bytes come first, at most capacity per call. For example, 3 carried bytes with
        // capacity 2 give 2, then 1, and only then the reader.
        const std::size_t count = m_count < capacity ? m_count : capacity;
        std::memcpy(buffer, m_carried, count);
        m_carried += count;
        m_count -= count;
        return static_cast<long>(count);
    }

private:
    const unsigned char* m_carried;
    std::size_t m_count;
    ByteReader& m_rest;
};

} // namespace

AutoConversion::AutoConversion(const JapaneseTables& tables, SpillStore* spill, std::size_t holdMemory)
    : m_tables(tables), m_spill(spill), m_holdMemory(holdMemory), m_span(tables), m_run(m_span) {}

bool AutoConversion::Prepare(unsigned long long sourceSize, std::size_t readSize) {
    // A small source is held in memory of its own size.
    const std::size_t holdMemory =
        sourceSize < m_holdMemory ? static_cast<std::size_t>(sourceSize) : m_holdMemory;
    // With the default limit, a 10000-byte source gets 10000 bytes of held memory; the recognition
    // read size is capped at 64 KiB.
    m_recognition.reset(new (std::nothrow) AutoToUtf8(
        m_tables, readSize < kRecognitionReadSize ? readSize : kRecognitionReadSize, holdMemory, m_spill));
    // nothrow new gives null on failure, so Prepare returns false instead of throwing.
    return m_recognition != nullptr && m_recognition->Ready() && m_run.Prepare(sourceSize, readSize);
}

int AutoConversion::Run(ByteReader& reader, ByteWriter& writer) {
    const int result = m_recognition->Run(reader, writer, true);
    // An error, or a source that ended during recognition, is returned as it is.
    if (result != AUTO_TO_UTF8_OK || m_recognition->ReachedEnd())
        return result;
    m_span.Start(*m_recognition);
    std::size_t count = 0;
    // The carried bytes live inside the recognizer, so it must outlive m_run's reading of them.
    const unsigned char* carried = m_recognition->Carried(&count);
    CarriedReader rest(carried, count, reader);
    return m_run.Run(rest, writer);
}

TextEncoding AutoConversion::Recognised() const {
    // Gives Unknown until a Prepare has created a recognizer.
    return m_recognition != nullptr ? m_recognition->Recognised() : TextEncoding::Unknown;
}

// AutoUtf8Dll's conversion for ConvertTextFile, free of any platform call:
// AutoToUtf8 reads the start of the source until it knows the encoding,
// and SpanRun (KnownEncodingSpan) converts the rest, on two threads for a
// large source in an encoding that can be cut. The results are those of
// AutoToUtf8Result.
#pragma once

#include "AutoToUtf8.h"
#include "KnownEncodingSpan.h"
#include "SpanRun.h"
#include "TextConversion.h"

#include <memory>

class AutoConversion : public TextConversion {
public:
    // The most read at once until the encoding is known, and the held
    // bytes kept in memory.
    static constexpr std::size_t kRecognitionReadSize = 64 * 1024;
    static constexpr std::size_t kHoldMemory = 256 * 1024;

    // The tables and the spill store (see HeldBytes.h; may be null) must
    // outlive the conversion.
    AutoConversion(const JapaneseTables& tables, SpillStore* spill, std::size_t holdMemory = kHoldMemory);

    bool Prepare(unsigned long long sourceSize, std::size_t readSize) override;
    // Three bytes of UTF-8 at most for each byte of the source.
    unsigned long long MostOutput(unsigned long long sourceSize) const override { return 3 * sourceSize; }
    int Run(ByteReader& reader, ByteWriter& writer) override;

    // What the last Run recognised the source as.
    TextEncoding Recognised() const;

private:
    const JapaneseTables& m_tables;
    SpillStore* m_spill;
    const std::size_t m_holdMemory;
    std::unique_ptr<AutoToUtf8> m_recognition;
    KnownEncodingSpan m_span;
    SpanRun m_run;
};

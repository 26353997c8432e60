// The conversion at the heart of Utf8Dll, free of any platform call: the
// bytes of a code page 932 text in, its UTF-8 bytes out, through a
// Cp932Table.
//
// Every character is written as the table says, and nothing else changes:
// line ends, NUL, 0x1A and every byte below 0x80 pass as they are (where
// the table keeps them so). A byte or pair that is no character, and a
// lead byte at the end of the input, stop the conversion: what was
// converted before it has been written, and the caller throws it away.
//
// Cp932Span converts spans held in memory (SpanConverter.h); Cp932ToUtf8
// runs it over a stream, one read at a time, with a pair of bytes split
// between two reads put together again (SpanRun.h). Memory is fixed at
// construction.
#pragma once

#include "ByteStreams.h"
#include "Cp932Table.h"
#include "Cp932WideDecoding.h"
#include "SpanConverter.h"
#include "SpanRun.h"
#include "TextConversion.h"

#include <cstddef>

enum Cp932ToUtf8Result {
    CP932_TO_UTF8_OK = TEXT_RUN_OK,
    CP932_TO_UTF8_READ_FAILED = TEXT_RUN_READ_FAILED,   // -4
    CP932_TO_UTF8_WRITE_FAILED = TEXT_RUN_WRITE_FAILED, // -5
    CP932_TO_UTF8_NOT_CP932 = -7,                       // the input is not code page 932 text
};

class Cp932Span : public SpanConverter {
public:
    // The table must outlive the converter.
    explicit Cp932Span(const Cp932Table& table);

    // A byte of code page 932 becomes three bytes of UTF-8 at most.
    std::size_t OutputPerInputByte() const override { return 3; }
    // After a byte below 0x40, which is never part of a pair.
    const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const override;
    int ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) override;

private:
    const Cp932Table& m_table;
    const Cp932DecodingLoop m_loop;
};

using Cp932ToUtf8 = SpanStream<Cp932Span>;

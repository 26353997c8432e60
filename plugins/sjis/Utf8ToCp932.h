// The conversion at the heart of SjisDll, free of any platform call: the
// bytes of a UTF-8 text in, its code page 932 bytes out, through a
// Cp932EncodeTable.
//
// The input must be strict UTF-8: no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short. A byte-order mark at its very
// start is dropped; anywhere else U+FEFF is a character like any other.
// Every character is written as the table says, and nothing else changes:
// line ends, NUL, 0x1A and every byte below 0x80 pass as they are (where
// the table keeps them so). Bytes that are not UTF-8, and a character
// without a code, stop the conversion: what was converted before has been
// written, and the caller throws it away.
//
// Utf8ToCp932Span converts spans held in memory (SpanConverter.h);
// Utf8ToCp932 runs it over a stream, one read at a time, with a sequence
// split between two reads put together again (SpanRun.h). Memory is fixed
// at construction.
#pragma once

#include "ByteStreams.h"
#include "Cp932EncodeTable.h"
#include "SpanConverter.h"
#include "SpanRun.h"
#include "TextConversion.h"

#include <cstddef>

enum Utf8ToCp932Result {
    UTF8_TO_CP932_OK = TEXT_RUN_OK,
    UTF8_TO_CP932_READ_FAILED = TEXT_RUN_READ_FAILED,   // -4
    UTF8_TO_CP932_WRITE_FAILED = TEXT_RUN_WRITE_FAILED, // -5
    UTF8_TO_CP932_NOT_CONVERTIBLE = -7,                 // not UTF-8, or a character that code page 932 lacks
};

class Utf8ToCp932Span : public SpanConverter {
public:
    // The table must outlive the converter.
    // allowWide false keeps to the loop of a character at a time (for tests).
    explicit Utf8ToCp932Span(const Cp932EncodeTable& table, bool allowWide = true);

    // A character never takes more bytes in code page 932 than in UTF-8.
    std::size_t OutputPerInputByte() const override { return 1; }
    // Before the first byte of a sequence, or after a byte below 0x80.
    const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const override;
    int ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) override;

private:
    const Cp932EncodeTable& m_table;
    const bool m_asciiIsItself;
    const bool m_wide; // the wide loop converts whole blocks (Utf8ToCp932Wide.h)
};

using Utf8ToCp932 = SpanStream<Utf8ToCp932Span>;

// What the step plug-ins' conversions share as SpanRun drives them: a text
// that begins with a UTF-16 byte-order mark is refused before anything is
// converted (its line ends are no single bytes), and a text may be cut
// only where the step says, never within the bytes that may hold that
// mark.
#pragma once

#include "SpanConverter.h"
#include "StepResults.h"

#include <cstddef>

// The UTF-8 byte-order mark.
constexpr std::size_t kUtf8MarkSize = 3;
constexpr unsigned char kUtf8Mark[kUtf8MarkSize] = {0xEF, 0xBB, 0xBF};

// The bytes at the start that tell whether a text is UTF-16.
constexpr std::size_t kUtf16MarkSize = 2;

// True when the text begins with a UTF-16 byte-order mark, little or big
// endian (UTF-32's little endian one too). Neither pair is text in code
// page 932, EUC-JP or UTF-8.
inline bool StartsWithUtf16Mark(const unsigned char* text, std::size_t size) {
    return size >= kUtf16MarkSize &&
           ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF));
}

class StepSpan : public SpanConverter {
public:
    // The point nearest to end that MayCutBefore allows.
    const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const final;
    // At the start of the text, waits for the bytes of a UTF-16 mark and
    // refuses a text that begins with one (STEP_NOT_TEXT); then converts
    // with ConvertText.
    int ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) final;

protected:
    // True when a text may be cut before *at: the byte before it may be read
    // too.
    virtual bool MayCutBefore(const unsigned char* at) const = 0;
    // ConvertSpan without the start's check.
    virtual int ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                            std::size_t* written, std::size_t* consumed) = 0;
};

/*
 * Runs the start-of-text check that the step conversions share, then hands the span to
 * ConvertText.
 */
#include "StepSpan.h"

const unsigned char* StepSpan::CutBefore(const unsigned char* begin, const unsigned char* end) const {
    // Stops before begin + kUtf16MarkSize, so a cut never splits the mark's bytes and at[-1] is
    // always in range. For a two-byte span, at starts at begin + 1 and the loop gives nullptr.
    for (const unsigned char* at = end - 1; at - begin >= static_cast<std::ptrdiff_t>(kUtf16MarkSize); --at) {
        if (MayCutBefore(at))
            return at;
    }
    return nullptr;
}

int StepSpan::ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final,
                          unsigned char* out, std::size_t* written, std::size_t* consumed) {
    *written = 0;
    *consumed = 0;
    if (atStart) {
        if (size < kUtf16MarkSize && !final)
            return STEP_CONVERTED; // the mark's bytes are not all there yet
        if (StartsWithUtf16Mark(in, size))
            return STEP_NOT_TEXT;
    }
    return ConvertText(in, size, final, out, written, consumed);
}

// The loops that LineEndSpan converts with, all giving the same bytes and
// stopping at the same places:
//   - a byte at a time, which says where and why a conversion stops;
//   - sixteen bytes at a time with SSE2 (every x86 processor of a supported
//     Windows has it), where a block holds at most one line end to change;
//   - 64 bytes at a time with the wide instructions (WideInstructions.h),
//     which drop or insert every CR of a block at once.
// The faster loops take the bulk of a span and leave to the loop of a byte
// at a time what they do not take: a block with a NUL byte, the last bytes.
#pragma once

#include <cstddef>

enum class LineEndLoop { Bytes, Chunks, Wide };

// Where a loop stopped: what it took and made, and whether the last byte it
// took was a CR (whose LF, if one follows, needs no CR before it).
struct LineEndProgress {
    const unsigned char* in;
    unsigned char* out;
    bool afterCr;
};

// A byte at a time from at.in to end: STEP_CONVERTED or STEP_NOT_TEXT (at a
// NUL byte, where it stops). A CR as the last byte waits for the next span
// unless final. at.afterCr says whether the byte before at.in was a CR.
template <bool kToCrLf> int ConvertLineEndBytes(LineEndProgress& at, const unsigned char* end, bool final);

// Sixteen bytes at a time while enough bytes remain; stops before a block
// with a NUL byte. out has room for OutputPerInputByte() bytes for each
// byte of [at.in, end) and SpanConverter::kOutputSlack more.
template <bool kToCrLf> void ConvertLineEndChunks(LineEndProgress& at, const unsigned char* end);

// The same 64 bytes at a time, where WideInstructionsAvailable(); else it
// takes nothing.
void ConvertToLfWide(LineEndProgress& at, const unsigned char* end);
void ConvertToCrLfWide(LineEndProgress& at, const unsigned char* end);

// AutoUtf8Dll's conversion of a text it found to be EUC-JP, a span at a
// time: the same characters, verdict and stop as EucJpDecoder (TextDecoders.h)
// fed one character at a time, in a loop made for the two kinds of run a
// Japanese text is made of:
//   - bytes below 0x80 copied sixteen at a time (AsciiRun.h);
//   - pairs (JIS X 0208, and 0x8E with half-width katakana) looked up in
//     JisPairTable by their two bytes and stored four bytes at once.
// The rest (JIS X 0212 behind 0x8F, a character the span ends before it is
// finished, a byte that is no character) goes through EucJpDecoder itself.
// On processors with the wide instructions, whole blocks go through
// EucJpWideDecoding.h first.
#pragma once

#include "JapaneseTables.h"

#include <cstddef>

// Converts the span [in, in + size) into out, which has room for three
// bytes for each byte and four more, up to the end or to a character the
// span ends before it is finished (unless final). AUTO_TO_UTF8_OK, or
// AUTO_TO_UTF8_NOT_TEXT at the first byte that is no text (a NUL byte, a
// byte or pair that is no character, a character begun at the end of the
// final span); *written and *consumed say how far it went. allowWide: whole
// blocks may go through the wide loop where the processor has it.
int DecodeEucJp(const JapaneseTables& tables, const unsigned char* in, std::size_t size, bool final,
                unsigned char* out, std::size_t* written, std::size_t* consumed, bool allowWide);

// AutoUtf8Dll's conversion of a text it found to be ISO-2022-JP, a span at
// a time, on from the character set where the decoder stands: the same
// characters, verdict and stop as Iso2022JpDecoder (TextDecoders.h) fed one
// character at a time, in a loop made for the two kinds of run such a text
// is made of:
//   - after ESC ( B or ESC ( J, bytes below 0x80 copied sixteen at a time
//     up to the next NUL, ESC, SO or SI;
//   - after ESC $ B or ESC $ @, pairs of bytes looked up in JisPairTable by
//     their two bytes and stored four bytes at once.
// The escapes, SO and SI, the controls inside a run of pairs, JIS X 0212,
// katakana, a character the span ends before it is finished and a byte
// that is no character go through the decoder itself, whose character set
// the caller carries from one span to the next (State, SetState).
#pragma once

#include "JapaneseTables.h"
#include "TextDecoders.h"

#include <cstddef>

// Converts the span [in, in + size) into out, which has room for three
// bytes for each byte and four more, up to the end or to a character or
// escape the span ends before it is finished (unless final).
// AUTO_TO_UTF8_OK, or AUTO_TO_UTF8_NOT_TEXT at the first byte that is no
// text; *written and *consumed say how far it went.
int DecodeIso2022Jp(const JapaneseTables& tables, Iso2022JpDecoder& decoder, const unsigned char* in,
                    std::size_t size, bool final, unsigned char* out, std::size_t* written,
                    std::size_t* consumed);

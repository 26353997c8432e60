// AutoUtf8Dll's conversion of a text it found to be UTF-8: a copy, checked
// as strict UTF-8 (Utf8Decoder) in which a NUL byte is no text.
#pragma once

#include <cstddef>

// Copies the span's bytes to out, which has room for three bytes for each
// byte and four more, up to the end or to a character the span ends before
// it is finished (unless final). AUTO_TO_UTF8_OK, or AUTO_TO_UTF8_NOT_TEXT
// at the first byte that is no text; *written and *consumed say how far it
// went. Whole blocks of strict UTF-8 go through the wide copy
// (Utf8WideCopy.h) where the processor has it, unless allowWide is false;
// the rest, and any block that copy leaves, one character at a time, which
// says where and why it stops.
int CopyUtf8(const unsigned char* in, std::size_t size, bool final, unsigned char* out, std::size_t* written,
             std::size_t* consumed, bool allowWide);

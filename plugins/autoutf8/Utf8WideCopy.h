// AutoUtf8Dll's copy of a UTF-8 text 64 bytes at a time, for processors
// with the wide instructions (WideInstructions.h): each block checked as
// strict UTF-8 without NUL at once (Utf8WideBlock.h) and copied whole.
#pragma once

#include "Utf8WideBlock.h"

#include <cstddef>

// Where WideInstructionsAvailable(), copies the blocks from in, a
// character's first byte, to out while kUtf8WideBlockReach bytes remain and
// the block is strict UTF-8 without NUL, each with the rest of its last
// character; stops before the first other block. Returns the number of
// bytes copied. out has room for three bytes for each byte.
std::size_t CopyStrictUtf8Wide(const unsigned char* in, const unsigned char* end, unsigned char* out);

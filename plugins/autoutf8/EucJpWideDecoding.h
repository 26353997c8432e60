// EUC-JP to UTF-8 sixty-four bytes at a time, for processors with the wide
// instructions (WideInstructions.h) in the 64-bit build, as code page 932
// is decoded (WidePairDecoding.h). In EUC-JP every byte from 0x80 up
// belongs to a character of two or three bytes: in a run of such bytes,
// the pairs start at the run's first byte and every other one after it.
// Their entries come from JisPairTable sixteen at a time; a block with a
// NUL byte, a pair that is no character there (a run of odd length, a
// pair behind 0x8F) stops the loop, for the loop of one character at a
// time (EucJpDecoding.h) to take on.
#pragma once

#include "Cp932Table.h"

#include <cstddef>

// Where WideInstructionsAvailable(), decodes the blocks from in, a
// character's first byte, to out while more than a block remains and the
// block is whole characters that JisPairTable has and no NUL, each with the
// second byte of a pair begun on its last byte; stops before the first
// other block. Moves out on and returns the number of bytes decoded. out
// has room for three bytes for each byte of [in, end).
std::size_t DecodeEucJpBlocksWide(const Cp932Table::Entry* pairs, const unsigned char* in,
                                  const unsigned char* end, unsigned char*& out);

// SjisDll's conversion 64 bytes at a time, for processors with the wide
// instructions (WideInstructions.h): each block checked as strict UTF-8 at
// once (Utf8WideBlock.h); the first, second and third bytes of its
// characters beyond ASCII gathered to the front (compress), their code
// points worked out sixteen at a time and looked up in the table sixteen
// at a time (gather); the ASCII bytes taken as they are; each character's
// one or two bytes packed behind each other and stored.
#pragma once

#include "Cp932EncodeTable.h"
#include "Utf8WideBlock.h"

// True when the wide loop may convert with this table: this processor runs
// it, and the bytes below 0x80 are their own codes.
bool Utf8ToCp932WideSuits(const Cp932EncodeTable& table);

// Converts the blocks from in, a character's first byte, while
// kUtf8WideBlockReach bytes remain and the block is strict UTF-8 of
// characters the table has a code for, each with the rest of its last
// character; stops before the first other block (a fault, or a character
// of four bytes), which the loop of a character at a time then takes.
// Moves in and out past what was converted. out has room for a byte for
// each byte and kOutputSlack more.
void ConvertUtf8ToCp932Wide(const Cp932EncodeTable& table, const unsigned char*& in, const unsigned char* end,
                            unsigned char*& out);

// BomDll's check of UTF-8, 64 bytes at a time, for processors with the wide
// instructions (WideInstructions.h). Each byte is checked with the byte
// before it, in this block or the one before, by three tables that the
// pair's nibbles index (a vector lookup each): a pair whose bits meet in
// all three is a fault (a lead byte without its continuation, a
// continuation without a lead, an overlong form, a surrogate, beyond
// U+10FFFF), but for a pair of continuations where a lead two or three
// bytes before asks for the second. Blocks follow each other at fixed
// steps: nothing in one waits for the result of the one before.
#pragma once

// Copies whole blocks from in to out while every one is strict UTF-8
// without NUL and more than a block and a character's three bytes remain;
// then moves back to the first byte of a character the last block leaves
// unfinished. Leaves in and out where it stopped: the loop of a character
// at a time (Utf8Copy.h) checks the rest and says where and why a fault
// stops it. in must begin a character. Takes nothing where
// WideInstructionsAvailable() is false.
void CheckUtf8Wide(const unsigned char*& in, const unsigned char* end, unsigned char*& out);

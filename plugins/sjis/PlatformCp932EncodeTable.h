// The system's own code page 932 in reverse, as a Cp932EncodeTable: built
// once, on first use, from the system's decoding table
// (PlatformCp932Table.h), so that every code written reads back through
// the system as the character it was made from. Where several codes stand
// for one character, the table takes the one the system's own
// WideCharToMultiByte writes. Under Wine the table is Wine's.
#pragma once

#include "Cp932EncodeTable.h"
#include "PlatformCp932Table.h"

// The table, built on the first call that can build it; null when it
// cannot be had, and then *state says why. Called on one thread at a time,
// as plug-ins are.
const Cp932EncodeTable* PlatformCp932EncodeTable(PlatformTable* state = nullptr);

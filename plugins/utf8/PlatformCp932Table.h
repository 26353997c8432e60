// The system's own code page 932 as a Cp932Table: every single byte and
// every pair of bytes put through MultiByteToWideChar (refusing what is no
// character) and WideCharToMultiByte to UTF-8, once, on first use. Under
// Wine the table is Wine's.
//
// Converting through the table gives the same bytes as the two calls on
// the whole text, at several times their speed.
#pragma once

#include "Cp932Table.h"

enum class PlatformTable {
    Ready,
    NoCodePage, // the system has none, or makes a character longer than an entry
    NoMemory,   // tried again on the next call
};

// The table, built on the first call that can build it; null when it
// cannot be had, and then *state says why. Called on one thread at a time,
// as plug-ins are.
const Cp932Table* PlatformCp932Table(PlatformTable* state = nullptr);

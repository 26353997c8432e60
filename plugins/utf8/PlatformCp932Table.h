// The system's own code page 932 as a Cp932Table: every single byte and
// every pair of bytes put through MultiByteToWideChar (refusing what is no
// character) and WideCharToMultiByte to UTF-8, once, on first use. Under
// Wine the table is Wine's.
//
// Converting through the table gives the same bytes as the two calls on
// the whole text, at several times their speed.
#pragma once

#include "Cp932Table.h"

// Null when the system has no code page 932, or when it makes a character
// of it that does not fit an entry.
const Cp932Table* PlatformCp932Table();

// A row's pattern text split into its file-name patterns, free of any
// platform call: the character rules of the code page come in as a test for
// lead bytes.
#pragma once

#include <string>
#include <vector>

using LeadByteTest = bool (*)(unsigned char);

// Splits the NUL-terminated text at every ';' that is a character of its
// own. A lead byte followed by any byte but the terminator is one
// double-byte character, so a ';' right after a lead byte is its trail byte
// and stays in the pattern. Every piece is kept, empty ones too: n
// separators make n + 1 patterns, and an empty text one empty pattern.
std::vector<std::string> SplitPatternText(const char* text, LeadByteTest isLeadByte);

// Pattern texts and the patterns they split into, for code page 932, shared
// by the test of the platform-free splitter and the test of the run's.
#pragma once

#include <string>
#include <vector>

struct PatternCase {
    const char* text;
    std::vector<std::string> patterns;
};

inline const PatternCase kPatternCases[] = {
    {"", {""}},
    {"*.txt", {"*.txt"}},
    {";*.txt;", {"", "*.txt", ""}},
    {"*.c;*.cpp;*.h", {"*.c", "*.cpp", "*.h"}},
    {"*.c; *.h", {"*.c", " *.h"}},
    {";;", {"", "", ""}},
    {"\x81;x;y", {"\x81;x", "y"}}, // 0x81 0x3B is one double-byte character
    // "表" is 0x95 0x5C: its trail byte is no separator, the ';' after it is.
    {"\x95\x5C;*.c", {"\x95\x5C", "*.c"}},
    {"a\x81", {"a\x81"}},            // a lead byte before the end is a character of its own
    {"\xB1;\xB2", {"\xB1", "\xB2"}}, // half-width katakana are single bytes
};

// Code page 932 texts and what Utf8Dll makes of them, shared by the tests
// of the conversion core and of the DLL. The UTF-8 bytes are written out
// here, not asked of the system: they are what the system's table must
// give (Windows' and Wine's agree on every one).
#pragma once

#include <cstddef>
#include <string>

struct Cp932Case {
    const char* name;
    std::string source;
    std::string expected; // when valid
    bool valid;
};

// All the bytes of a literal, NULs included.
template <std::size_t size> std::string Bytes(const char (&text)[size]) {
    return std::string(text, size - 1);
}

// Every byte below 0x80, in order: ASCII stands for itself.
inline std::string AllAscii() {
    std::string bytes;
    for (int byte = 0; byte < 0x80; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

const Cp932Case kValidCases[] = {
    {"empty file", "", "", true},
    {"every byte below 0x80", AllAscii(), AllAscii(), true},
    {"line ends, NUL and 0x1A stay",
     Bytes("a\r\nb\nc\rd\x1A"
           "e\0f\r\n\r"),
     Bytes("a\r\nb\nc\rd\x1A"
           "e\0f\r\n\r"),
     true},
    {"half-width katakana", "\xA1\xB1\xB2\xB3\xDF",
     "\xEF\xBD\xA1\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3\xEF\xBE\x9F", true},
    {"space, hiragana, katakana", "\x81\x40\x82\xA0\x83\x41", "\xE3\x80\x80\xE3\x81\x82\xE3\x82\xA2", true},
    {"JIS level 1 kanji, first and last", "\x88\x9F\x98\x72", "\xE4\xBA\x9C\xE8\x85\x95", true},
    {"JIS level 2 kanji, first and last", "\x98\x9F\xEA\xA4", "\xE5\xBC\x8C\xE7\x86\x99", true},
    {"second byte 0x5C is no backslash", "\x83\x5C\x95\x5C\\", "\xE3\x82\xBD\xE8\xA1\xA8\\", true},
    {"NEC special characters", "\x87\x40\x87\x5F\x87\x94", "\xE2\x91\xA0\xE3\x8D\x89\xE2\x88\x91", true},
    {"NEC-selected IBM extensions", "\xED\x40\xEE\xF9", "\xE7\xBA\x8A\xEF\xBF\xA2", true},
    {"IBM extensions, first to last", "\xFA\x40\xFA\x5C\xFC\x4B", "\xE2\x85\xB0\xE7\xBA\x8A\xE9\xBB\x91",
     true},
    {"user-defined area", "\xF0\x40\xF9\xFC", "\xEE\x80\x80\xEE\x9D\x97", true},
    {"code page 932's own symbols", "\x81\x5F\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA",
     "\xEF\xBC\xBC\xEF\xBD\x9E\xE2\x88\xA5\xEF\xBC\x8D\xEF\xBF\xA0\xEF\xBF\xA1\xEF\xBF\xA2", true},
    {"0x80 alone",
     "a\x80"
     "b",
     "a\xC2\x80"
     "b",
     true},
    {"mixed text", "\x93\xFA\x96\x7B\x8C\xEA text\r\n\xB6\xC0\tx\n",
     "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text\r\n\xEF\xBD\xB6\xEF\xBE\x80\tx\n", true},
};

const Cp932Case kInvalidCases[] = {
    {"lead byte before a space", "a\x81 b", "", false},
    {"lead byte before a line end", "\x82\r\n", "", false},
    {"lead byte before 0x7F", "\x81\x7F", "", false},
    {"lead byte before 0xFD", "\x81\xFD", "", false},
    {"lead byte at the end", "abc\x82", "", false},
    {"lead byte alone", "\x82", "", false},
    {"unassigned in an assigned row", "\x82\xA0\x81\xAD", "", false},
    {"unassigned row", "\x85\x40", "", false},
    {"unassigned row between the extensions", "\xEF\x40", "", false},
    {"behind the last IBM extension", "\xFC\x4C", "", false},
    {"0xA0", "a\xA0", "", false},
    {"0xFD", "\xFD", "", false},
    {"0xFE", "\xFE", "", false},
    {"0xFF", "\xFF", "", false},
    {"UTF-8: テスト", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "", false},
    {"UTF-8: 日本語, ending in a lead byte", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "", false},
    {"UTF-8 with a byte-order mark",
     "\xEF\xBB\xBF"
     "abc",
     "", false},
};

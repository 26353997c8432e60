// What the step plug-ins look for at the start of a text.
#pragma once

#include <cstddef>

// The bytes at the start that tell whether a text is UTF-16.
constexpr std::size_t kUtf16MarkSize = 2;

// True when the text begins with a UTF-16 byte-order mark, little or big
// endian (UTF-32's little endian one too): its line ends are no single
// bytes. Neither pair is text in code page 932, EUC-JP or UTF-8.
inline bool StartsWithUtf16Mark(const unsigned char* text, std::size_t size) {
    return size >= kUtf16MarkSize &&
           ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF));
}

// The UTF-8 byte-order mark.
constexpr std::size_t kUtf8MarkSize = 3;
constexpr unsigned char kUtf8Mark[kUtf8MarkSize] = {0xEF, 0xBB, 0xBF};

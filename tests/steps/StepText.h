// What the step plug-ins' tests share: a text with every kind of line end
// at every place, and what LfDll and CrlfDll must make of any text, one
// byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// size bytes of lines in UTF-8 and ASCII with CR LF, LF and lone CR mixed,
// and runs without a line end longer than the converters' 16-byte loads.
inline std::string MixedLineEnds(std::size_t size) {
    static const char* const kPieces[] = {
        "\r\n",
        "\n",
        "\r",
        "\r\r\n",
        "\n\r",
        "x",
        "int a;\t",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
        "0123456789abcdefghijklmnopqrstuvwxyz",
    };
    std::string text;
    std::uint32_t state = 12345;
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        text += kPieces[(state >> 16) % (sizeof kPieces / sizeof kPieces[0])];
    }
    // Whole pieces: a UTF-8 character is never cut.
    return text;
}

inline std::string PlainToLf(const std::string& text) {
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lf += text[i];
    }
    return lf;
}

inline std::string PlainToCrLf(const std::string& text) {
    std::string crlf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            crlf += '\r';
        crlf += text[i];
    }
    return crlf;
}

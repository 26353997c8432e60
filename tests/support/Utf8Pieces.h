// Pieces of UTF-8 text of every kind that the loops reading UTF-8 tell
// apart, and texts made of them, for the tests that hold the wide loops
// against the ones of a character at a time.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

// Characters, strict UTF-8, that code page 932 has.
inline const std::vector<std::string>& Utf8CharacterPieces() {
    static const std::vector<std::string> pieces = {
        "a",
        "\r\n",
        "\t",
        "0123456789abcdef0123456789abcdef",
        "\xC2\xA7",     // § : two bytes, a pair in code page 932
        "\xCE\xB1",     // α
        "\xE3\x81\x82", // あ: three bytes
        "\xE4\xBA\x9C", // 亜
        "\xEF\xBD\xB1", // ｱ: a single byte above 0x80 in code page 932
        "\xE2\x80\x94", // — (U+2014), which another system's table gives for 0x815C
        "\xE2\x85\xB0", // ⅰ
        "\xE0\xA4\x85", // अ: E0 with its narrower second byte, which code page 932 lacks
        "\xED\x9F\xBF", // U+D7FF: ED below the surrogates
    };
    return pieces;
}

// Strict UTF-8 that code page 932 lacks, and bytes that are no UTF-8.
inline const std::vector<std::string>& Utf8FaultPieces() {
    static const std::vector<std::string> pieces = {
        "\xF0\x9F\x98\x80", // 😀: four bytes
        "\xF4\x8F\xBF\xBF", // U+10FFFF
        "\xC2\xA5",         // ¥
        std::string(1, '\0'),
        "\xC0\x80",         // overlong
        "\xE0\x80\x80",     // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xF0\x80\x80\x80", // overlong
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFF",
        "\x80",
        "\xBF",
        "\xE3\x81", // cut short, then whatever follows
        "\xC2",
    };
    return pieces;
}

// Every piece behind every number of ASCII bytes and of three-byte
// characters, with ASCII behind it: it meets every place of a 64-byte block.
template <class Check> void ForEveryPlaceOfABlock(const std::vector<std::string>& pieces, Check check) {
    for (const std::string& piece : pieces) {
        for (std::size_t before = 0; before < 70; ++before) {
            std::string threes;
            for (std::size_t i = 0; i < before; ++i)
                threes += "\xE3\x81\x82";
            for (const std::string& front : {std::string(before, 'x'), threes})
                check(front + piece + std::string(70, 'y'));
        }
    }
}

// A random mix of characters, now and then with a fault in it.
inline std::string RandomUtf8Text(std::mt19937& random, bool withFault) {
    const std::vector<std::string>& characters = Utf8CharacterPieces();
    const std::vector<std::string>& faults = Utf8FaultPieces();
    std::string text;
    const std::size_t count = random() % 200;
    for (std::size_t i = 0; i < count; ++i)
        text += characters[random() % characters.size()];
    if (withFault)
        text.insert(text.empty() ? 0 : random() % text.size(), faults[random() % faults.size()]);
    return text;
}

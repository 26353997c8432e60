// The fuzz targets' reference decoding of UTF-8: one character at a time,
// strictly by the letter of the standard.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The characters of the longest start of text that is strict UTF-8,
// decoded by the letter of the standard; returns its length in bytes.
inline std::size_t DecodeStrictUtf8Prefix(const std::string& text, std::vector<unsigned>* characters) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned first = static_cast<unsigned char>(text[i]);
        std::size_t more;
        unsigned character, least;
        if (first < 0x80) {
            more = 0, character = first, least = 0;
        } else if ((first & 0xE0) == 0xC0) {
            more = 1, character = first & 0x1F, least = 0x80;
        } else if ((first & 0xF0) == 0xE0) {
            more = 2, character = first & 0x0F, least = 0x800;
        } else if ((first & 0xF8) == 0xF0) {
            more = 3, character = first & 0x07, least = 0x10000;
        } else {
            return i;
        }
        if (text.size() - i <= more)
            return i;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            character = character << 6 | (next & 0x3F);
        }
        if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            return i;
        characters->push_back(character);
        i += 1 + more;
    }
    return text.size();
}

// The characters of a strict UTF-8 text: false for anything else.
inline bool DecodeStrictUtf8(const std::string& text, std::vector<unsigned>* characters) {
    return DecodeStrictUtf8Prefix(text, characters) == text.size();
}

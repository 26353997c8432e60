// The Windows half of the differential check against GNU iconv
// (differential.sh is the other): what SjisDll's conversion core makes of
// every character, with the system's table.
//
//   SjisCodes codes    one line per character of the basic plane but the
//                      surrogates: "XXXX" its number in hex, then its code
//                      page 932 bytes in hex, or "-" where it is refused.
//                      Each character is converted alone, in memory, after
//                      an "a" (so that U+FEFF is no byte-order mark): through
//                      files it would take minutes.
//   SjisCodes astral   how many characters beyond the basic plane the core
//                      takes (none should be)
#include "PlatformCp932EncodeTable.h"
#include "MemoryStreams.h"
#include "Utf8ToCp932.h"

#include <cstdio>
#include <string>

namespace {

std::string Utf8(unsigned character) {
    std::string bytes;
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xC0 | character >> 6);
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        bytes += static_cast<char>(0xE0 | character >> 12);
        bytes += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | character >> 18);
        bytes += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    return bytes;
}

// The character converted after an "a"; false where it is refused.
bool Convert(Utf8ToCp932& converter, unsigned character, std::string* code) {
    const std::string text = "a" + Utf8(character);
    TextReader reader(text);
    TextWriter writer;
    if (converter.Run(reader, writer) != UTF8_TO_CP932_OK)
        return false;
    *code = writer.m_text.substr(1);
    return true;
}

int Print(bool astral) {
    const Cp932EncodeTable* table = PlatformCp932EncodeTable();
    if (table == nullptr) {
        std::fprintf(stderr, "the system has no code page 932\n");
        return 1;
    }
    Utf8ToCp932 converter(*table, 3);
    std::string code;
    if (astral) {
        unsigned taken = 0;
        for (unsigned character = 0x10000; character <= 0x10FFFF; ++character)
            taken += Convert(converter, character, &code) ? 1 : 0;
        std::printf("%u\n", taken);
        return 0;
    }
    for (unsigned character = 0; character < 0x10000; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        std::printf("%04X ", character);
        if (!Convert(converter, character, &code)) {
            std::printf("-\n");
            continue;
        }
        for (unsigned char byte : code)
            std::printf("%02x", byte);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc == 2 ? argv[1] : "";
    if (mode == "codes" || mode == "astral")
        return Print(mode == "astral");
    std::fprintf(stderr, "usage: SjisCodes codes | astral\n");
    return 2;
}

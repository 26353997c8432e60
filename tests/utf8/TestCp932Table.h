// The table the core's tests and its fuzz target convert with: the
// system's own in the Windows build (under Wine, Wine's). The native build
// has no system table: there one is built from glibc's CP932 through
// iconv(3), which the differential check shows to be the same but for the
// single byte 0x80, and that one byte is set as the system has it.
#pragma once

#include "Cp932Table.h"

#ifdef _WIN32
#include "PlatformCp932Table.h"

inline const Cp932Table* TestCp932Table() {
    return PlatformCp932Table();
}

#else
#include <iconv.h>

#include <memory>

namespace iconv_table {

inline Cp932Table::Entry Decode(iconv_t converter, const char* code, std::size_t length) {
    char utf8[8];
    char* in = const_cast<char*>(code);
    char* out = utf8;
    std::size_t inLeft = length, outLeft = sizeof utf8;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return 0;
    return Cp932Table::Encode(utf8, static_cast<std::size_t>(out - utf8));
}

inline std::unique_ptr<Cp932Table> Build() {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    std::unique_ptr<Cp932Table> table(new Cp932Table);
    for (unsigned first = 0; first < 256; ++first) {
        const char code[2] = {static_cast<char>(first), 0};
        if ((first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC)) {
            table->SetLeadByte(static_cast<unsigned char>(first));
            for (unsigned second = 0; second < 256; ++second) {
                const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
                table->SetPair(static_cast<unsigned char>(first), static_cast<unsigned char>(second),
                               Decode(converter, pair, 2));
            }
        } else {
            table->SetSingle(static_cast<unsigned char>(first), Decode(converter, code, 1));
        }
    }
    table->SetSingle(0x80, Cp932Table::Encode("\xC2\x80", 2));
    iconv_close(converter);
    return table;
}

} // namespace iconv_table

inline const Cp932Table* TestCp932Table() {
    static const std::unique_ptr<Cp932Table> table = iconv_table::Build();
    return table.get();
}
#endif

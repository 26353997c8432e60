// The table the core's tests and its fuzz target convert with: the
// system's own in the Windows build (under Wine, Wine's). The native build
// has no system table: there it is built from glibc's CP932
// (TestCp932Table.h), with glibc's own choice where several codes stand
// for one character, through iconv(3).
#pragma once

#include "Cp932EncodeTable.h"

#ifdef _WIN32
#include "PlatformCp932EncodeTable.h"

inline const Cp932EncodeTable* TestCp932EncodeTable() {
    return PlatformCp932EncodeTable();
}

#else
#include "TestCp932Table.h"

#include <iconv.h>

namespace iconv_encode_table {

// The code glibc's CP932 writes for a character.
class IconvPreferredCode : public PreferredCode {
public:
    IconvPreferredCode() : m_converter(iconv_open("CP932", "UTF-32LE")) {}
    ~IconvPreferredCode() override {
        if (m_converter != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_converter);
    }
    Cp932EncodeTable::Code Of(unsigned character) const override {
        if (m_converter == reinterpret_cast<iconv_t>(-1))
            return Cp932EncodeTable::kNone;
        unsigned char utf32[4] = {static_cast<unsigned char>(character),
                                  static_cast<unsigned char>(character >> 8), 0, 0};
        unsigned char bytes[4];
        char* in = reinterpret_cast<char*>(utf32);
        char* out = reinterpret_cast<char*>(bytes);
        std::size_t inLeft = sizeof utf32, outLeft = sizeof bytes;
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
            return Cp932EncodeTable::kNone;
        std::size_t length = sizeof bytes - outLeft;
        return length == 1   ? Cp932EncodeTable::SingleByte(bytes[0])
               : length == 2 ? Cp932EncodeTable::Pair(bytes[0], bytes[1])
                             : Cp932EncodeTable::kNone;
    }

private:
    iconv_t m_converter;
};

} // namespace iconv_encode_table

inline const Cp932EncodeTable* TestCp932EncodeTable() {
    static const std::unique_ptr<Cp932EncodeTable> table =
        TestCp932Table() == nullptr
            ? nullptr
            : BuildCp932EncodeTable(*TestCp932Table(), iconv_encode_table::IconvPreferredCode());
    return table.get();
}
#endif

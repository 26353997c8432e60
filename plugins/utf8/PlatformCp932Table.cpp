#include "PlatformCp932Table.h"

#include <windows.h>

#include <new>

namespace {

const UINT kCodePage = 932;

enum class Decoded {
    Character, // *entry holds it
    Refused,   // an unassigned code, a lead byte without a fitting trail byte
    TooLong,   // more UTF-8 bytes than an entry holds
};

// How the system decodes one code of one or two bytes.
Decoded Decode(const char* code, int length, Cp932Table::Entry* entry) {
    WCHAR wide[2];
    int units = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, code, length, wide, 2);
    if (units <= 0)
        return Decoded::Refused;
    char utf8[8];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8, nullptr, nullptr);
    *entry = Cp932Table::Encode(utf8, bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
    return *entry != 0 ? Decoded::Character : Decoded::TooLong;
}

// Puts one code into the table; false when it does not fit.
template <class Set> bool Fill(const char* code, int length, Set set) {
    Cp932Table::Entry entry = 0;
    Decoded decoded = Decode(code, length, &entry);
    if (decoded == Decoded::TooLong)
        return false;
    set(decoded == Decoded::Character ? entry : 0);
    return true;
}

std::unique_ptr<Cp932Table> Build(PlatformTable* state) {
    *state = PlatformTable::NoCodePage;
    if (!IsValidCodePage(kCodePage))
        return nullptr;
    *state = PlatformTable::NoMemory;
    std::unique_ptr<Cp932Table> table(new (std::nothrow) Cp932Table);
    if (table == nullptr || !table->Ready())
        return nullptr;
    *state = PlatformTable::NoCodePage;
    for (unsigned first = 0; first < 256; ++first) {
        const unsigned char lead = static_cast<unsigned char>(first);
        char code[2] = {static_cast<char>(first), 0};
        if (!IsDBCSLeadByteEx(kCodePage, lead)) {
            if (!Fill(code, 1, [&](Cp932Table::Entry entry) { table->SetSingle(lead, entry); }))
                return nullptr;
            continue;
        }
        table->SetLeadByte(lead);
        for (unsigned second = 0; second < 256; ++second) {
            const unsigned char trail = static_cast<unsigned char>(second);
            code[1] = static_cast<char>(second);
            if (!Fill(code, 2, [&](Cp932Table::Entry entry) { table->SetPair(lead, trail, entry); }))
                return nullptr;
        }
    }
    *state = PlatformTable::Ready;
    return table;
}

} // namespace

const Cp932Table* PlatformCp932Table(PlatformTable* state) {
    // Built on the first call, and only then: loading the plug-in costs
    // nothing where it is never run. A system without code page 932 is
    // asked once.
    static std::unique_ptr<Cp932Table> s_table;
    static bool s_noCodePage = false;
    if (s_table == nullptr && !s_noCodePage) {
        PlatformTable built;
        s_table = Build(&built);
        s_noCodePage = built == PlatformTable::NoCodePage;
    }
    if (state != nullptr)
        *state = s_table != nullptr ? PlatformTable::Ready
                 : s_noCodePage     ? PlatformTable::NoCodePage
                                    : PlatformTable::NoMemory;
    return s_table.get();
}

/*
 * Builds the code page 932 encoding table once, from the system's decoding table, and lets
 * WideCharToMultiByte choose among codes that stand for one character.
 */
#include "PlatformCp932EncodeTable.h"

#include <windows.h>

namespace {

// The code WideCharToMultiByte writes for a character, refusing the
// look-alikes of its best fit.
class SystemPreferredCode : public PreferredCode {
public:
    Cp932EncodeTable::Code Of(unsigned character) const override {
        const WCHAR wide = static_cast<WCHAR>(character);
        char bytes[2];
        BOOL usedDefault = FALSE;
        // With WC_NO_BEST_FIT_CHARS, a character the code page lacks sets usedDefault, so it gets
        // kNone and not a look-alike or default byte.
        int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr,
                                         &usedDefault);
        if (usedDefault)
            return Cp932EncodeTable::kNone;
        if (length == 1)
            return Cp932EncodeTable::SingleByte(static_cast<unsigned char>(bytes[0]));
        if (length == 2)
            return Cp932EncodeTable::Pair(static_cast<unsigned char>(bytes[0]),
                                          static_cast<unsigned char>(bytes[1]));
        // A length of zero (a failed call) names no code.
        return Cp932EncodeTable::kNone;
    }
};

} // namespace

const Cp932EncodeTable* PlatformCp932EncodeTable(PlatformTable* state) {
    // Built on the first call, and only then, as the decoding table is.
    static std::unique_ptr<Cp932EncodeTable> s_table;
    PlatformTable decodingState;
    const Cp932Table* decoding = PlatformCp932Table(&decodingState);
    // A failed build leaves s_table null, so a later call tries again.
    if (decoding != nullptr && s_table == nullptr)
        s_table = BuildCp932EncodeTable(*decoding, SystemPreferredCode());
    // A missing decoding table passes its own reason on; otherwise a null table means the build
    // ran out of memory.
    if (state != nullptr)
        *state = decoding == nullptr  ? decodingState
                 : s_table != nullptr ? PlatformTable::Ready
                                      : PlatformTable::NoMemory;
    return s_table.get();
}

/*
 * Fetches the platform's Japanese tables, then converts through ConvertTextFile with an
 * AutoConversion that holds undecided bytes in memory and beyond it in a ScratchSpill for the
 * destination.
 */
#include "ConvertAutoFile.h"

#include "AutoConversion.h"
#include "PlatformJapaneseTables.h"
#include "ScratchSpill.h"

int ConvertAutoFile(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize,
                    std::size_t holdMemory) {
    PlatformTable state;
    const JapaneseTables* tables = PlatformJapaneseTables(&state);
    // With no tables, NoMemory gives -6 and any other state gives -8, before any file is touched.
    if (tables == nullptr)
        return state == PlatformTable::NoMemory ? AUTO_NO_MEMORY : AUTO_NO_CODE_PAGE;
    ScratchSpill spill(destinationPath);
    AutoConversion conversion(*tables, &spill, holdMemory);
    return ConvertTextFile(sourcePath, destinationPath, conversion, readSize);
}

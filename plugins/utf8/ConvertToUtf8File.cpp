/*
 * Converts a code page 932 file to UTF-8 with the system's table. A missing table gives -8, or -6
 * where its memory could not be had.
 */
#include "ConvertToUtf8File.h"

#include "ConvertTextFile.h"
#include "PlatformCp932Table.h"

int ConvertToUtf8File(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    PlatformTable state;
    const Cp932Table* table = PlatformCp932Table(&state);
    if (table == nullptr)
        return state == PlatformTable::NoMemory ? UTF8_NO_MEMORY : UTF8_NO_CODE_PAGE;
    Cp932Span span(*table);
    SpanRun run(span);
    return ConvertTextFile(sourcePath, destinationPath, run, readSize);
}

/*
 * Gets the system's code page 932 encoding table, then converts the file from UTF-8 through
 * ConvertTextFile with a span converter built on it.
 */
#include "ConvertToSjisFile.h"

#include "PlatformCp932EncodeTable.h"

int ConvertToSjisFile(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    PlatformTable state;
    const Cp932EncodeTable* table = PlatformCp932EncodeTable(&state);
    if (table == nullptr)
        return state == PlatformTable::NoMemory ? SJIS_NO_MEMORY : SJIS_NO_CODE_PAGE;
    Utf8ToCp932Span span(*table);
    SpanRun run(span);
    return ConvertTextFile(sourcePath, destinationPath, run, readSize);
}

#include "ConvertStepFile.h"

#include "Utf8Mark.h"

int ConvertLineEndsFile(const wchar_t* sourcePath, const wchar_t* destinationPath, LineEnd lineEnd,
                        std::size_t readSize) {
    LineEndSpan span(lineEnd);
    SpanRun run(span);
    return ConvertTextFile(sourcePath, destinationPath, run, readSize);
}

int AddUtf8MarkFile(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    Utf8MarkConversion conversion;
    return ConvertTextFile(sourcePath, destinationPath, conversion, readSize);
}

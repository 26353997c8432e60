#include "ConvertStepFile.h"

#include "Utf8Mark.h"

// A large file goes through SpanRun on two threads like the text
// converters' (SpanRun.h): a step converts fast, but a plain copy only
// reads and writes, and the step's conversion, done while the other thread
// reads or writes, then costs no time of its own.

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

// The step plug-ins' conversions of one file into another, through
// ConvertTextFile.h: the same safety as every text converter. Paths are
// UTF-16 (also in the "\\?\" form). The results are those of
// StepResults.h.
#pragma once

#include "LineEndSpan.h"

#include <cstddef>

constexpr std::size_t kStepReadSize = 256 * 1024;

// readSize: the most read at once (tests make it small).
int ConvertLineEndsFile(const wchar_t* sourcePath, const wchar_t* destinationPath, LineEnd lineEnd,
                        std::size_t readSize = kStepReadSize);
int AddUtf8MarkFile(const wchar_t* sourcePath, const wchar_t* destinationPath,
                    std::size_t readSize = kStepReadSize);

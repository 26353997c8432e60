// The step plug-ins' conversions of one file into another (LfDll, CrlfDll,
// BomDll change a text's line ends or byte-order mark and nothing else),
// through ConvertTextFile.h, with the safety it describes. Paths are UTF-16
// (also in the "\\?\" form).
//
// Results (the plug-ins' Conv returns them):
//
//    0  converted
//   -1  the source cannot be opened: the destination is not opened,
//       created or changed
//   -2  the destination cannot be opened for writing: an existing one is
//       left as it was
//   -3  source and destination are one file: neither is changed
//   -4  reading the source failed midway
//   -5  writing failed (no room on the disk, say)
//   -6  not enough memory for the buffers: nothing is opened
//   -7  (BomDll) the source is not UTF-8: an overlong form, a surrogate, a
//       byte that begins no character, a character cut short (also at the
//       end), or above U+10FFFF
//   -9  the source is no text for a step: it holds a NUL byte, or begins
//       with a UTF-16 byte-order mark
// After -4, -5, -7 and -9 a destination this call created is removed and
// an existing one is left as it was.
#pragma once

#include "ConvertTextFile.h"
#include "LineEndSpan.h"

#include <cstddef>

constexpr std::size_t kStepReadSize = 256 * 1024;

// readSize: the most read at once (tests make it small).
int ConvertLineEndsFile(const wchar_t* sourcePath, const wchar_t* destinationPath, LineEnd lineEnd,
                        std::size_t readSize = kStepReadSize);
int AddUtf8MarkFile(const wchar_t* sourcePath, const wchar_t* destinationPath,
                    std::size_t readSize = kStepReadSize);

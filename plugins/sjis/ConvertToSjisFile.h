// Converts one UTF-8 text file into a code page 932 (Shift_JIS) file, with
// Utf8ToCp932 and the system's own code page 932, through
// ConvertTextFile.h: the same safety as every text converter, which that
// file describes.
//
// Results (SjisDll's Conv returns them):
//    0  converted
//   -1  the source cannot be opened: the destination is not opened,
//       created or changed
//   -2  the destination cannot be opened for writing: an existing
//       destination is left as it was
//   -3  source and destination are one file: neither file is changed
//   -4  reading the source failed midway: a destination this call created
//       is removed, an existing one is left as it was
//   -5  writing failed (no room on the disk, say): as -4
//   -6  not enough memory for the buffers or the table: the destination is
//       not opened, created or changed
//   -7  the source is not UTF-8 text that code page 932 can hold: it has
//       bytes that are not strict UTF-8 (an overlong form, a surrogate, a
//       sequence cut short, as at its end), or a character without a code
//       (the yen sign U+00A5, the overline U+203E, é, an emoji, U+FEFF
//       anywhere but at the start, ...). Nothing is put in a character's
//       place. A destination this call created is removed, an existing one
//       is left as it was. Most Shift_JIS files end here too
//   -8  the system has no code page 932 to convert with: nothing is opened
//
// A device as the destination (NUL, a console) receives the text as it is
// converted, whatever the result.
#pragma once

#include "ConvertTextFile.h"
#include "Utf8ToCp932.h"

enum ConvertToSjisResult {
    SJIS_CONVERTED = TEXT_FILE_CONVERTED,
    SJIS_SOURCE_NOT_OPENED = TEXT_FILE_SOURCE_NOT_OPENED,           // -1
    SJIS_DESTINATION_NOT_OPENED = TEXT_FILE_DESTINATION_NOT_OPENED, // -2
    SJIS_SAME_FILE = TEXT_FILE_SAME_FILE,                           // -3
    SJIS_READ_FAILED = TEXT_FILE_READ_FAILED,                       // -4
    SJIS_WRITE_FAILED = TEXT_FILE_WRITE_FAILED,                     // -5
    SJIS_NO_MEMORY = TEXT_FILE_NO_MEMORY,                           // -6
    SJIS_NOT_CONVERTIBLE = UTF8_TO_CP932_NOT_CONVERTIBLE,           // -7
    SJIS_NO_CODE_PAGE = -8,
};

// readSize: the most read at once (tests make it small).
int ConvertToSjisFile(const wchar_t* sourcePath, const wchar_t* destinationPath,
                      std::size_t readSize = Utf8ToCp932::kDefaultReadSize);

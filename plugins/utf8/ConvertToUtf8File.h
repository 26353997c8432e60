// Converts one code page 932 (Shift_JIS) text file into a UTF-8 file
// without a byte-order mark, with Cp932ToUtf8 and the system's own code
// page 932, through ConvertTextFile.h: the same safety as every text
// converter, which that file describes.
//
// Results (Utf8Dll's Conv returns them):
//    0  converted
//   -1  the source cannot be opened (missing, a folder, not readable, an
//       invalid path, also an ANSI one that is not valid code page 932):
//       the destination is not opened, created or changed
//   -2  the destination cannot be opened for writing (its folder is missing,
//       it is a folder, it has the read-only, hidden or system attribute,
//       access is refused, another program holds it open for writing, its
//       path is invalid, also an ANSI one that is not valid code page 932,
//       or it is a disk file that cannot be identified): an existing
//       destination is left as it was
//   -3  source and destination are one file, however the paths spell it
//       (also through a hard link): neither file is changed
//   -4  reading the source failed midway: a destination this call created
//       is removed, an existing one is left as it was
//   -5  writing failed (no room on the disk, say): a destination this call
//       created is removed, an existing one is left as it was (the room for
//       its new contents is taken before its old ones are overwritten),
//       unless writing over its old contents failed all the same (a failing
//       disk, say); then it is incomplete
//   -6  not enough memory for the buffers or the table: the destination is
//       not opened, created or changed
//   -7  the source is not code page 932 text: it holds a byte that is no
//       character (0xA0, 0xFD..0xFF under Wine), a lead byte whose next
//       byte does not complete a character, a pair of bytes that stands for
//       no character, or a lead byte as its last byte. A destination this
//       call created is removed, an existing one is left as it was. Most
//       files that are UTF-8 already, unless plain ASCII, end here
//   -8  the system has no code page 932 to convert with: nothing is opened
//
// A device as the destination (NUL, a console) receives the text as it is
// converted, whatever the result.
#pragma once

#include "Cp932ToUtf8.h"
#include "ConvertTextFile.h"

enum ConvertToUtf8Result {
    UTF8_CONVERTED = TEXT_FILE_CONVERTED,
    UTF8_SOURCE_NOT_OPENED = TEXT_FILE_SOURCE_NOT_OPENED,           // -1
    UTF8_DESTINATION_NOT_OPENED = TEXT_FILE_DESTINATION_NOT_OPENED, // -2
    UTF8_SAME_FILE = TEXT_FILE_SAME_FILE,                           // -3
    UTF8_READ_FAILED = TEXT_FILE_READ_FAILED,                       // -4
    UTF8_WRITE_FAILED = TEXT_FILE_WRITE_FAILED,                     // -5
    UTF8_NO_MEMORY = TEXT_FILE_NO_MEMORY,                           // -6
    UTF8_NOT_CP932 = -7,
    UTF8_NO_CODE_PAGE = -8,
};

// readSize: the most read at once (tests make it small).
int ConvertToUtf8File(const wchar_t* sourcePath, const wchar_t* destinationPath,
                      std::size_t readSize = Cp932ToUtf8::kDefaultReadSize);

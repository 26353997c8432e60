// Converts one text file, in whichever encoding AutoToUtf8 recognises it,
// into a UTF-8 file without a byte-order mark, with the system's own code
// page 932 (AutoConversion.h), through ConvertTextFile.h: the same safety
// as every text converter, which that file describes. Bytes held while the
// encoding is not yet known wait in a scratch file beyond their memory
// (ScratchSpill.h).
//
// Results (AutoUtf8Dll's Conv returns them):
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
//   -5  writing failed (no room on the disk for the destination or for the
//       scratch file, say): a destination this call created is removed, an
//       existing one is left as it was (the room for its new contents is
//       taken before its old ones are overwritten), unless writing over its
//       old contents failed all the same (a failing disk, say); then it is
//       incomplete
//   -6  not enough memory for the buffers or the tables: the destination is
//       not opened, created or changed
//   -8  the system has no code page 932 to convert with: nothing is opened
//   -9  the source is not text: a NUL byte outside UTF-16, bytes that are
//       no text in any of the encodings, or UTF-16 that is broken. A
//       destination this call created is removed, an existing one is left
//       as it was
//  -10  the encoding cannot be told: no reading of the source is clearly more
//       likely than another (a short text valid in two encodings, or one
//       in an 8-bit encoding other than those above). A destination this
//       call created is removed, an existing one is left as it was
//
// A device as the destination (NUL, a console) receives the text as it is
// converted, whatever the result.
#pragma once

#include "AutoConversion.h"
#include "ConvertTextFile.h"

enum ConvertAutoResult {
    AUTO_CONVERTED = TEXT_FILE_CONVERTED,
    AUTO_SOURCE_NOT_OPENED = TEXT_FILE_SOURCE_NOT_OPENED,           // -1
    AUTO_DESTINATION_NOT_OPENED = TEXT_FILE_DESTINATION_NOT_OPENED, // -2
    AUTO_SAME_FILE = TEXT_FILE_SAME_FILE,                           // -3
    AUTO_READ_FAILED = TEXT_FILE_READ_FAILED,                       // -4
    AUTO_WRITE_FAILED = TEXT_FILE_WRITE_FAILED,                     // -5
    AUTO_NO_MEMORY = TEXT_FILE_NO_MEMORY,                           // -6
    AUTO_NO_CODE_PAGE = -8,
    AUTO_NOT_TEXT = AUTO_TO_UTF8_NOT_TEXT, // -9
    AUTO_UNDECIDED = AUTO_TO_UTF8_UNDECIDED, // -10
};

// readSize: the most read at once; holdMemory: the held bytes kept in
// memory before they go to the scratch file (tests make both small).
int ConvertAutoFile(const wchar_t* sourcePath, const wchar_t* destinationPath,
                    std::size_t readSize = AutoToUtf8::kDefaultReadSize,
                    std::size_t holdMemory = AutoConversion::kHoldMemory);

// Converts one file into another with TabExpander, over Win32 files opened
// as FileOpening.h says: the source without denying others anything, the
// destination with no other writer. Paths are UTF-16 (also in the "\\?\"
// form), or ANSI (code page 932) for Conv.
//
// Results:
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
//   -4  reading the source failed midway: the destination holds the text
//       converted up to there
//   -5  writing or closing the destination failed: its contents are
//       incomplete
//   -6  not enough memory for the buffers: the destination is not opened,
//       created or changed
#pragma once

#include "FileFacts.h"

enum ConvertFileResult {
    CONVERT_OK = 0,
    CONVERT_SOURCE_NOT_OPENED = -1,
    CONVERT_DESTINATION_NOT_OPENED = -2,
    CONVERT_SAME_FILE = -3,
    CONVERT_READ_FAILED = -4,
    CONVERT_WRITE_FAILED = -5,
    CONVERT_NO_MEMORY = -6,
};

int ConvertFile(const wchar_t* sourcePath, const wchar_t* destinationPath, int tabWidth,
                FileFactsReader readFacts = ReadFileFacts);

// The same for ANSI paths, converted strictly to UTF-16 (WidePath).
int ConvertFile(const char* sourcePath, const char* destinationPath, int tabWidth,
                FileFactsReader readFacts = ReadFileFacts);

// Converts one file into another with TabExpander, through the file layer
// that the plug-ins share (ConvertTextFile.h): the source is opened without
// denying others anything, the destination with no other writer; a new
// destination receives the text as it is converted and is removed again
// when the conversion fails; an existing one receives it only once all of
// it has been converted, and is left whole otherwise; a destination that
// is a link, a device, a pipe or a file with other names is refused. Paths
// are UTF-16 (also in the "\\?\" form), or ANSI (code page 932) for Conv.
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
//       or it is a disk file that cannot be identified), or it is a way to
//       another file (a symbolic link, a junction, a device, a pipe, a file
//       with other names): an existing destination is left as it was, and
//       nothing is written through it
//   -3  source and destination are one file, however the paths spell it
//       (also through a hard link): neither file is changed
//   -4  reading the source failed midway
//   -5  writing failed (no room on the disk, say)
//   -6  not enough memory for the buffers: the destination is not opened,
//       created or changed
// After -4 and -5 a destination this call created is removed and an
// existing one is left as it was (the room for its new contents is taken
// before its old ones are overwritten), unless writing over its old
// contents failed all the same (a failing disk, say), or closing a new one
// failed.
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

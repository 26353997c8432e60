// The checks every converter makes before it writes anything: the source is
// a file it can read and identify, the destination can be written, is not
// one to leave alone, and is not the source itself, however the paths spell
// it (also through a hard link). Paths are UTF-16, as the wide file
// functions take them (also in the "\\?\" form). The source is opened
// without denying other readers or writers; the destination is opened so
// that others may read it but nobody else may write it while it is being
// written, and one that another program holds open for writing is refused.
//
// The results are the converters' own result codes for these failures.
#pragma once

#include "FileFacts.h"
#include "FileHandle.h"

enum OpenResult {
    OPEN_OK = 0,
    // The source cannot be opened (missing, a folder, not readable, an
    // invalid or null path): nothing was done to the destination.
    OPEN_SOURCE_FAILED = -1,
    // The destination cannot be opened for writing (its folder is missing,
    // it is a folder, it has the read-only, hidden or system attribute,
    // access is refused, another program holds it open for writing, or it
    // is a disk file that cannot be identified):
    // an existing destination was left as it was, and none was left behind.
    OPEN_DESTINATION_FAILED = -2,
    // Source and destination are one file: neither was changed.
    OPEN_SAME_FILE = -3,
};

struct SourceFile {
    FileHandle file;
    FileFacts facts;
};

struct DestinationFile {
    FileHandle file; // open for writing, its contents as they were
    FileFacts facts; // of a disk file: a device has none
    bool createdHere = false;
    bool isDevice = false; // a character device or a pipe (NUL, a console)
};

// Opens the source for reading (sequential reads) and reads its facts.
int OpenSourceFile(const wchar_t* path, FileFactsReader readFacts, SourceFile* source);

// Opens the destination for writing (creating it where it is missing)
// without changing its contents, and checks it against the source. When it
// fails, a file this call made is removed again.
int OpenDestinationFile(const wchar_t* path, const SourceFile& source, FileFactsReader readFacts,
                        DestinationFile* destination);

// The checks every converter makes before it writes anything: the source is
// a file it can read and identify; the destination can be written, is not
// one to leave alone, and is not the source itself, however the paths spell
// it (also through a hard link); and the destination is a plain disk file
// under its own name, not a way to another file: not a symbolic link, a
// junction or another reparse point, not a device or a pipe (NUL, a
// console, a FIFO, a link to /dev/null under Wine), and not a file with
// other names (hard links), which would be changed along with it. The
// checks are made on the handle that is then written, so a link put in the
// destination's place after any earlier look is caught all the same. Paths
// are UTF-16, as the wide file functions take them (also in the "\\?\"
// form). The source is opened without denying other readers or writers;
// the destination is opened so that others may read it but nobody else may
// write it while it is being written, and one that another program holds
// open for writing is refused.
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
    // access is refused, another program holds it open for writing, it is
    // a link, a device, a pipe or a file with other names, or it is a disk
    // file that cannot be identified): an existing destination was left as
    // it was, and neither it nor what it leads to was written; none was
    // left behind.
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
    FileFacts facts;
    // Made by this call: open with DELETE access, so that a failed
    // conversion removes it through its handle (Discard).
    bool createdHere = false;
};

// Opens the source for reading (sequential reads) and reads its facts.
int OpenSourceFile(const wchar_t* path, FileFactsReader readFacts, SourceFile* source);

// Opens the destination for writing without changing its contents: a new
// file where there is none (never through a link, even one that leads
// nowhere yet), else the existing one; then checks it against the source.
// When it fails, a file this call made is removed again.
int OpenDestinationFile(const wchar_t* path, const SourceFile& source, FileFactsReader readFacts,
                        DestinationFile* destination);

// Closes a destination whose conversion failed: one that was made for it
// is removed through its handle (emptied first, should the system refuse),
// so that no part of a conversion stays and no other file that has taken
// its name meanwhile is removed; an existing one is only closed.
void DiscardDestination(DestinationFile* destination);

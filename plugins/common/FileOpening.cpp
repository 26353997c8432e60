#include "FileOpening.h"

#include "OwnName.h"

namespace {

// The source denies no other reader or writer while it is open.
const DWORD kSourceSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// The destination has one writer: others may read it meanwhile, but an
// open for writing fails while it is open, and it cannot be opened while
// another program has it open for writing.
const DWORD kDestinationSharing = FILE_SHARE_READ;
// Reading the destination's identity needs FILE_READ_ATTRIBUTES, which
// GENERIC_WRITE lacks.
const DWORD kDestinationAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES;
// A reparse point (a symbolic link, a junction) is opened itself, where the
// system does so, to be refused; Wine opens the file a Unix link leads to,
// which OpenedUnderItsOwnName tells.
const DWORD kDestinationFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// Destinations that are never written over: read-only files (Wine running
// as root would open them for writing all the same), folders, hidden or
// system files, which the platform refuses to replace with a new file and
// which users and their tools rely on being left alone (desktop.ini), and
// reparse points.
const DWORD kUntouchable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                           FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT;

// A name that is there, gone again before it could be opened, is tried
// again a few times.
const int kOpenAttempts = 4;

// Opens the destination: creates it where no name is there (the system
// then follows no link, not even one to a missing file), else opens the
// file that is there, never creating one.
FileHandle OpenOrCreate(const wchar_t* path, bool* created) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        FileHandle file(CreateFileW(path, kDestinationAccess | DELETE, kDestinationSharing, nullptr,
                                    CREATE_NEW, kDestinationFlags, nullptr));
        if (file.IsOpen()) {
            *created = true;
            return file;
        }
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
        file = FileHandle(CreateFileW(path, kDestinationAccess, kDestinationSharing, nullptr, OPEN_EXISTING,
                                      kDestinationFlags, nullptr));
        if (file.IsOpen() || GetLastError() != ERROR_FILE_NOT_FOUND)
            return file;
    }
    return FileHandle();
}

int CheckDestination(const wchar_t* path, const SourceFile& source, FileFactsReader readFacts,
                     DestinationFile* destination) {
    // A character device or a pipe (NUL, a console, a FIFO) has no
    // identity to read, nothing to keep whole, and is no place for a file.
    if (GetFileType(destination->file.Get()) != FILE_TYPE_DISK)
        return OPEN_DESTINATION_FAILED;
    // A file that cannot be identified might be the source itself.
    if (!readFacts(destination->file.Get(), &destination->facts))
        return OPEN_DESTINATION_FAILED;
    if (IsSameFile(source.file.Get(), source.facts, destination->file.Get(), destination->facts))
        return OPEN_SAME_FILE;
    if ((destination->facts.attributes & kUntouchable) || destination->facts.links > 1)
        return OPEN_DESTINATION_FAILED;
    // A new file was made under this very name.
    if (!destination->createdHere && !OpenedUnderItsOwnName(destination->file.Get(), path))
        return OPEN_DESTINATION_FAILED;
    return OPEN_OK;
}

} // namespace

int OpenSourceFile(const wchar_t* path, FileFactsReader readFacts, SourceFile* source) {
    // Only a file that can be identified is read: the check against the
    // destination depends on it.
    if (path == nullptr)
        return OPEN_SOURCE_FAILED;
    source->file = FileHandle(CreateFileW(path, GENERIC_READ, kSourceSharing, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source->file.IsOpen() || !readFacts(source->file.Get(), &source->facts) ||
        (source->facts.attributes & FILE_ATTRIBUTE_DIRECTORY))
        return OPEN_SOURCE_FAILED;
    return OPEN_OK;
}

int OpenDestinationFile(const wchar_t* path, const SourceFile& source, FileFactsReader readFacts,
                        DestinationFile* destination) {
    if (path == nullptr)
        return OPEN_DESTINATION_FAILED;
    destination->createdHere = false;
    destination->file = OpenOrCreate(path, &destination->createdHere);
    if (!destination->file.IsOpen())
        return OPEN_DESTINATION_FAILED;
    int checked = CheckDestination(path, source, readFacts, destination);
    if (checked != OPEN_OK)
        DiscardDestination(destination);
    return checked;
}

void DiscardDestination(DestinationFile* destination) {
    if (destination->createdHere && !destination->file.DeleteWhenClosed()) {
        LARGE_INTEGER start = {};
        SetFilePointerEx(destination->file.Get(), start, nullptr, FILE_BEGIN);
        SetEndOfFile(destination->file.Get());
    }
    destination->file.Close();
}

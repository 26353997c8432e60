#include "FileOpening.h"

namespace {

// The source denies no other reader or writer while it is open.
const DWORD kSourceSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// The destination has one writer: others may read it meanwhile, but an
// open for writing fails while it is open, and it cannot be opened while
// another program has it open for writing.
const DWORD kDestinationSharing = FILE_SHARE_READ;

// Destinations that are never written over: read-only files (Wine running
// as root would open them for writing all the same), folders, and hidden
// or system files, which the platform refuses to replace with a new file
// and which users and their tools rely on being left alone (desktop.ini).
const DWORD kUntouchable =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A character device or a pipe (NUL, a console) has no identity to read and
// nothing to truncate, and cannot be the source file either.
bool IsDevice(HANDLE file) {
    DWORD type = GetFileType(file);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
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
    // The destination is opened without truncating it: its old contents go
    // only once it is known to be another file than the source. Reading its
    // identity needs FILE_READ_ATTRIBUTES, which GENERIC_WRITE lacks.
    if (path == nullptr)
        return OPEN_DESTINATION_FAILED;
    destination->file =
        FileHandle(CreateFileW(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES, kDestinationSharing, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!destination->file.IsOpen())
        return OPEN_DESTINATION_FAILED;
    destination->createdHere = GetLastError() != ERROR_ALREADY_EXISTS;
    destination->isDevice = IsDevice(destination->file.Get());
    if (destination->isDevice)
        return OPEN_OK;
    // Any other file is written only once it is known not to be the source,
    // nor one to leave alone; a file that cannot be identified might be the
    // source itself.
    if (!readFacts(destination->file.Get(), &destination->facts)) {
        // An empty file this call made is not left behind.
        if (destination->createdHere && destination->file.Close())
            DeleteFileW(path);
        return OPEN_DESTINATION_FAILED;
    }
    if (IsSameFile(source.file.Get(), source.facts, destination->file.Get(), destination->facts))
        return OPEN_SAME_FILE;
    if (destination->facts.attributes & kUntouchable)
        return OPEN_DESTINATION_FAILED;
    return OPEN_OK;
}

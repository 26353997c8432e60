#include "ConvertFile.h"

#include "FileFacts.h"
#include "FileHandle.h"
#include "TabExpander.h"

#include <windows.h>

namespace {

// Neither file denies other readers or writers while it is open.
const DWORD kDenyNone = FILE_SHARE_READ | FILE_SHARE_WRITE;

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

class FileReader : public ByteReader {
public:
    explicit FileReader(HANDLE file) : m_file(file) {}
    long Read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
        if (!ReadFile(m_file, buffer, static_cast<DWORD>(capacity), &got, nullptr))
            return -1;
        return static_cast<long>(got);
    }

private:
    HANDLE m_file;
};

class FileWriter : public ByteWriter {
public:
    explicit FileWriter(HANDLE file) : m_file(file) {}
    bool Write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            if (!WriteFile(m_file, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

private:
    HANDLE m_file;
};

// Reads of a small file need buffers no larger than the file: most files
// converted are a few KiB, and buffers of a few MiB, allocated and freed for
// each, would cost more than the conversion.
std::size_t ReadSizeFor(ULONGLONG fileSize) {
    if (fileSize == 0)
        return 1;
    return fileSize < TabExpander::kDefaultBufferSize ? static_cast<std::size_t>(fileSize)
                                                      : TabExpander::kDefaultBufferSize;
}

} // namespace

int ConvertFile(const char* sourcePath, const char* destinationPath, int tabWidth,
                FileFactsReader readFacts) {
    // Only a file that can be identified is read: the check against the
    // destination below depends on it.
    if (sourcePath == nullptr)
        return CONVERT_SOURCE_NOT_OPENED;
    FileHandle source(CreateFileA(sourcePath, GENERIC_READ, kDenyNone, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    FileFacts sourceFacts;
    if (!source.IsOpen() || !readFacts(source.Get(), &sourceFacts) ||
        (sourceFacts.attributes & FILE_ATTRIBUTE_DIRECTORY))
        return CONVERT_SOURCE_NOT_OPENED;

    TabExpander expander(tabWidth, ReadSizeFor(sourceFacts.size));
    if (!expander.Ready())
        return CONVERT_NO_MEMORY;

    // The destination is opened without truncating it: its old contents go
    // only once it is known to be another file than the source. Reading its
    // identity needs FILE_READ_ATTRIBUTES, which GENERIC_WRITE lacks.
    if (destinationPath == nullptr)
        return CONVERT_DESTINATION_NOT_OPENED;
    FileHandle destination(CreateFileA(destinationPath, GENERIC_WRITE | FILE_READ_ATTRIBUTES, kDenyNone,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!destination.IsOpen())
        return CONVERT_DESTINATION_NOT_OPENED;
    bool createdHere = GetLastError() != ERROR_ALREADY_EXISTS;
    // Any other file is written only once it is known not to be the source,
    // nor one to leave alone; a file that cannot be identified might be the
    // source itself. Its old contents go before the new ones are written.
    if (!IsDevice(destination.Get())) {
        FileFacts destinationFacts;
        if (!readFacts(destination.Get(), &destinationFacts)) {
            // An empty file this call made is not left behind.
            if (createdHere && destination.Close())
                DeleteFileA(destinationPath);
            return CONVERT_DESTINATION_NOT_OPENED;
        }
        if (IsSameFile(source.Get(), sourceFacts, destination.Get(), destinationFacts))
            return CONVERT_SAME_FILE;
        if (destinationFacts.attributes & kUntouchable)
            return CONVERT_DESTINATION_NOT_OPENED;
        if (destinationFacts.size != 0 && !SetEndOfFile(destination.Get()))
            return CONVERT_DESTINATION_NOT_OPENED;
    }

    FileReader reader(source.Get());
    FileWriter writer(destination.Get());
    int expanded = expander.Run(reader, writer);
    source.Close();
    bool closed = destination.Close();
    if (expanded == EXPAND_WRITE_FAILED || !closed)
        return CONVERT_WRITE_FAILED;
    if (expanded == EXPAND_READ_FAILED)
        return CONVERT_READ_FAILED;
    return CONVERT_OK;
}

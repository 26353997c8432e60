#include "Staging.h"

#include <cstring>
#include <cwchar>
#include <new>

namespace {

const DWORD kCopyBlock = 256 * 1024;

// Room for the folder for temporary files, as GetTempPathW gives it.
const DWORD kTemporaryFolderRoom = MAX_PATH + 1;

// Room for a scratch file's name behind its folder, NUL included.
const std::size_t kScratchNameRoom = 48;

// The length of the folder part of a path, final separator included; 0
// when it has none.
std::size_t FolderLength(const wchar_t* path) {
    std::size_t length = 0;
    for (std::size_t at = 0; path[at] != L'\0'; ++at) {
        if (path[at] == L'\\' || path[at] == L'/' || path[at] == L':')
            length = at + 1;
    }
    return length;
}

// A new file of a name no other has, in the folder (folderLength
// characters of folder, its final separator included); an invalid handle
// when none can be made there.
HANDLE CreateScratchFile(const wchar_t* folder, std::size_t folderLength) {
    static unsigned s_counter = 0;
    std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[folderLength + kScratchNameRoom]);
    if (path == nullptr)
        return INVALID_HANDLE_VALUE;
    std::wmemcpy(path.get(), folder, folderLength);
    for (int attempt = 0; attempt < 16; ++attempt) {
        int length = std::swprintf(path.get() + folderLength, kScratchNameRoom, L"~varno-%lx-%x.tmp",
                                   static_cast<unsigned long>(GetCurrentProcessId()), s_counter++);
        if (length < 0)
            return INVALID_HANDLE_VALUE;
        HANDLE file = CreateFileW(path.get(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_SEQUENTIAL_SCAN,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

HANDLE CreateStagingFile(const wchar_t* destinationPath) {
    wchar_t temporary[kTemporaryFolderRoom];
    DWORD temporaryLength = GetTempPathW(kTemporaryFolderRoom, temporary);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (temporaryLength > 0 && temporaryLength < kTemporaryFolderRoom)
        file = CreateScratchFile(temporary, temporaryLength);
    std::size_t folderLength = FolderLength(destinationPath);
    if (file == INVALID_HANDLE_VALUE && folderLength > 0)
        file = CreateScratchFile(destinationPath, folderLength);
    return file;
}

namespace {

bool SetPosition(HANDLE file, ULONGLONG offset) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != FALSE;
}

bool SetSize(HANDLE file, ULONGLONG size) {
    return SetPosition(file, size) && SetEndOfFile(file);
}

} // namespace

Staging::Staging(const wchar_t* destinationPath, ULONGLONG expectedSize)
    : m_destinationPath(destinationPath) {
    if (expectedSize <= kMemorySize) {
        m_memorySize = expectedSize > 0 ? static_cast<std::size_t>(expectedSize) : 1;
        m_memory.reset(new (std::nothrow) char[m_memorySize]);
    }
}

bool Staging::MoveToFile() {
    m_file = FileHandle(CreateStagingFile(m_destinationPath));
    if (!m_file.IsOpen())
        return false;
    bool moved = m_memory == nullptr ||
                 FileWriter(m_file.Get()).Write(m_memory.get(), static_cast<std::size_t>(m_size));
    m_memory.reset();
    return moved;
}

bool Staging::Write(const char* data, std::size_t size) {
    if (m_memory != nullptr && m_size + size <= m_memorySize) {
        std::memcpy(m_memory.get() + m_size, data, size);
        m_size += size;
        return true;
    }
    if (!m_file.IsOpen() && !MoveToFile())
        return false;
    m_size += size;
    return FileWriter(m_file.Get()).Write(data, size);
}

bool Staging::CopyRange(ULONGLONG from, ULONGLONG to, char* block, HANDLE destination) {
    FileWriter writer(destination);
    if (m_memory != nullptr)
        return writer.Write(m_memory.get() + from, static_cast<std::size_t>(to - from));
    if (!SetPosition(m_file.Get(), from))
        return false;
    FileReader reader(m_file.Get());
    for (ULONGLONG at = from; at < to;) {
        long got = reader.Read(block, to - at < kCopyBlock ? static_cast<std::size_t>(to - at) : kCopyBlock);
        if (got <= 0 || !writer.Write(block, static_cast<std::size_t>(got)))
            return false;
        at += static_cast<ULONGLONG>(got);
    }
    return true;
}

bool Staging::CopyInto(HANDLE destination) {
    // Nothing written, and no memory for it: an empty file stands in.
    if (m_memory == nullptr && !m_file.IsOpen() && !MoveToFile())
        return false;
    std::unique_ptr<char[]> block;
    if (m_memory == nullptr) {
        block.reset(new (std::nothrow) char[kCopyBlock]);
        if (block == nullptr)
            return false;
    }
    LARGE_INTEGER oldSizeValue;
    if (!GetFileSizeEx(destination, &oldSizeValue))
        return false;
    const ULONGLONG oldSize = static_cast<ULONGLONG>(oldSizeValue.QuadPart);
    // What lies beyond the old end goes there first, behind the old
    // contents: writing it is what claims the disk's room for it (a file
    // lengthened with SetEndOfFile may get none, as a sparse file under
    // Wine on Linux), and where there is none the old contents are still
    // whole. The file is then cut back to its old length.
    if (m_size > oldSize &&
        !(SetPosition(destination, oldSize) && CopyRange(oldSize, m_size, block.get(), destination))) {
        SetSize(destination, oldSize);
        return false;
    }
    const ULONGLONG overwritten = m_size < oldSize ? m_size : oldSize;
    return SetPosition(destination, 0) && CopyRange(0, overwritten, block.get(), destination) &&
           SetSize(destination, m_size);
}

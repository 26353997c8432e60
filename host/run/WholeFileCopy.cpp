#include "WholeFileCopy.h"

namespace {

// Large enough that a big file costs few calls, small enough for the cache.
const DWORD kBufferSize = 1 << 20;

// The attributes a file takes with it; the rest are the file system's.
const DWORD kCopiedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class ScopedFile {
public:
    explicit ScopedFile(HANDLE handle) : m_handle(handle) {}
    ~ScopedFile() { Close(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    // False when closing failed: for a file being written, data may be lost.
    bool Close() {
        if (!IsOpen())
            return true;
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

private:
    HANDLE m_handle;
};

DWORD ErrorOr(DWORD fallback) {
    DWORD error = GetLastError();
    return error != 0 ? error : fallback;
}

// A scratch file is removed whatever attributes it was given.
void RemoveScratch(const std::wstring& temp) {
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(temp.c_str());
}

} // namespace

DWORD WholeFileCopy::Copy(const std::wstring& source, const std::wstring& temp, const std::wstring& dest) {
    ScopedFile from(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from.IsOpen())
        return ErrorOr(ERROR_OPEN_FAILED);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(from.Get(), &info))
        return ErrorOr(ERROR_READ_FAULT);
    DWORD error = CopyInto(from.Get(), temp, info);
    from.Close();
    // A rename within the volume: the destination is the old file or the
    // whole new one, never a part.
    if (error == 0 && !MoveFileExW(temp.c_str(), dest.c_str(), MOVEFILE_REPLACE_EXISTING))
        error = ErrorOr(ERROR_WRITE_FAULT);
    if (error != 0)
        RemoveScratch(temp);
    return error;
}

DWORD WholeFileCopy::CopyInto(HANDLE from, const std::wstring& temp, const BY_HANDLE_FILE_INFORMATION& info) {
    DWORD attributes = info.dwFileAttributes & kCopiedAttributes;
    // A new file, never an existing one: nothing is written through a name
    // someone else has put there.
    ScopedFile to(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            (attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL) | FILE_FLAG_SEQUENTIAL_SCAN,
                            nullptr));
    if (!to.IsOpen())
        return ErrorOr(ERROR_CANNOT_MAKE);
    if (m_buffer.size() < kBufferSize)
        m_buffer.resize(kBufferSize);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, m_buffer.data(), kBufferSize, &got, nullptr))
            return ErrorOr(ERROR_READ_FAULT);
        if (got == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(to.Get(), m_buffer.data(), got, &written, nullptr))
            return ErrorOr(ERROR_WRITE_FAULT);
        if (written != got)
            return ERROR_DISK_FULL;
    }
    if (!SetFileTime(to.Get(), &info.ftCreationTime, &info.ftLastAccessTime, &info.ftLastWriteTime))
        return ErrorOr(ERROR_WRITE_FAULT);
    if (!to.Close())
        return ErrorOr(ERROR_WRITE_FAULT);
    return 0;
}

#include "WholeFileCopy.h"

#include <algorithm>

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
    // Removes the file this handle created, through the handle: never a file
    // that took its name in the meantime.
    void Discard() {
        // A read-only file cannot be removed.
        FILE_BASIC_INFO plain = {};
        plain.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(m_handle, FileBasicInfo, &plain, sizeof plain);
        FILE_DISPOSITION_INFO disposition = {TRUE};
        SetFileInformationByHandle(m_handle, FileDispositionInfo, &disposition, sizeof disposition);
        Close();
    }

private:
    HANDLE m_handle;
};

DWORD ErrorOr(DWORD fallback) {
    DWORD error = GetLastError();
    return error != 0 ? error : fallback;
}

// A new file, never an existing one. Its attributes come with the time
// stamps at the end: a read-only file could not be removed on failure.
HANDLE CreateNew(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Gives the open file the name dest ("\\?\" form), in place of a file of
// that name if there is one.
bool RenameOver(HANDLE file, const std::wstring& dest) {
    if (dest.compare(0, 4, L"\\\\?\\") != 0) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    // The system takes the name in its own form: "\??\" for "\\?\".
    std::wstring name = L"\\??\\" + dest.substr(4);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != FALSE;
}

} // namespace

DWORD WholeFileCopy::Copy(const std::wstring& source, const std::wstring& temp, const std::wstring& dest,
                          bool destIsNew) {
    ScopedFile from(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from.IsOpen())
        return ErrorOr(ERROR_OPEN_FAILED);
    // The per-handle query: GetFileInformationByHandle would also look up
    // the volume, which under Wine costs more than copying a small file.
    FILE_BASIC_INFO info;
    if (!GetFileInformationByHandleEx(from.Get(), FileBasicInfo, &info, sizeof info))
        return ErrorOr(ERROR_READ_FAULT);

    if (destIsNew) {
        ScopedFile to(CreateNew(dest));
        if (to.IsOpen()) {
            DWORD error = Fill(from.Get(), to.Get(), info);
            if (error != 0) {
                to.Discard();
                return error;
            }
            return to.Close() ? 0 : ErrorOr(ERROR_WRITE_FAULT);
        }
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return error != 0 ? error : ERROR_CANNOT_MAKE;
        if (temp.empty())
            return ERROR_FILE_EXISTS;
    }

    ScopedFile to(CreateNew(temp));
    if (!to.IsOpen())
        return ErrorOr(ERROR_CANNOT_MAKE);
    DWORD error = Fill(from.Get(), to.Get(), info);
    // A rename within the volume, through the handle that wrote the copy:
    // the destination is the old file or the whole new one, never a part.
    if (error == 0 && !RenameOver(to.Get(), dest))
        error = ErrorOr(ERROR_WRITE_FAULT);
    if (error != 0) {
        to.Discard();
        return error;
    }
    return to.Close() ? 0 : ErrorOr(ERROR_WRITE_FAULT);
}

DWORD WholeFileCopy::Fill(HANDLE from, HANDLE to, const FILE_BASIC_INFO& info) {
    if (m_buffer.size() < kBufferSize)
        m_buffer.resize(kBufferSize);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, m_buffer.data(), kBufferSize, &got, nullptr))
            return ErrorOr(ERROR_READ_FAULT);
        if (got == 0)
            break;
        DWORD written = 0;
        if (!WriteFile(to, m_buffer.data(), got, &written, nullptr))
            return ErrorOr(ERROR_WRITE_FAULT);
        if (written != got)
            return ERROR_DISK_FULL;
    }
    // The time stamps and the attributes; a zero change time leaves that
    // one to the file system, zero attributes leave the file's own.
    FILE_BASIC_INFO stamps = {};
    stamps.CreationTime = info.CreationTime;
    stamps.LastAccessTime = info.LastAccessTime;
    stamps.LastWriteTime = info.LastWriteTime;
    stamps.FileAttributes = info.FileAttributes & kCopiedAttributes;
    if (!SetFileInformationByHandle(to, FileBasicInfo, &stamps, sizeof stamps))
        return ErrorOr(ERROR_WRITE_FAULT);
    return 0;
}

// A Win32 file handle that closes itself; move-only.
#pragma once

#include <windows.h>

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : m_handle(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_handle = other.Release();
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    HANDLE Release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Marks the file for deletion when its last handle closes: the file
    // this handle has open, not whatever its name may lead to by then (Wine
    // removes the name the file was opened under, at the last close). Needs
    // an open with DELETE access. False when the system refused.
    bool DeleteWhenClosed() {
        FILE_DISPOSITION_INFO disposition = {};
        disposition.DeleteFile = TRUE;
        return IsOpen() && SetFileInformationByHandle(m_handle, FileDispositionInfo, &disposition,
                                                      sizeof disposition) != FALSE;
    }
    // False when closing failed (for a file being written: data may be lost).
    bool Close() {
        if (!IsOpen())
            return true;
        return CloseHandle(Release()) != FALSE;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

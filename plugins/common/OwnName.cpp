#include "OwnName.h"

#include "FileHandle.h"

#include <winternl.h>

#include <new>
#include <string>
#include <vector>

namespace {

// NtQueryObject's class for an object's name (OBJECT_NAME_INFORMATION, a
// UNICODE_STRING and the text behind it).
const OBJECT_INFORMATION_CLASS kObjectNameInformation = static_cast<OBJECT_INFORMATION_CLASS>(1);

// The name of an open file or folder as the system has it, a path below
// its device ("\Device\HarddiskVolume2\..."; Wine: "\??\C:\..."), where
// every link on the way has been followed; empty when it cannot be had.
// (GetFinalPathNameByHandleW of Wine 8 fails on paths longer than
// MAX_PATH.)
std::wstring FinalPath(HANDLE file) {
    std::vector<ULONGLONG> buffer(128); // aligned for the structure
    for (int attempt = 0; attempt < 3; ++attempt) {
        ULONG needed = 0;
        const ULONG size = static_cast<ULONG>(buffer.size() * sizeof buffer[0]);
        NTSTATUS status = NtQueryObject(file, kObjectNameInformation, buffer.data(), size, &needed);
        if (status >= 0) {
            const UNICODE_STRING* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
            return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
        }
        if (needed <= size)
            return std::wstring();
        buffer.resize(needed / sizeof buffer[0] + 1);
    }
    return std::wstring();
}

// The full path, as the system makes one of a relative path (a path in the
// "\\?\" form stays as it is); empty when it cannot be had.
std::wstring FullPath(const wchar_t* path) {
    DWORD room = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (room == 0)
        return std::wstring();
    std::wstring full(room, L'\0');
    DWORD length = GetFullPathNameW(path, room, &full[0], nullptr);
    if (length == 0 || length >= room)
        return std::wstring();
    full.resize(length);
    return full;
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

bool IsUnderOwnName(HANDLE file, const wchar_t* path) {
    const std::wstring full = FullPath(path);
    const std::size_t separator = full.find_last_of(L"\\/");
    if (separator == std::wstring::npos || separator + 1 == full.size())
        return false;
    // The folder with its final separator: "C:" alone would be the current
    // folder of drive C.
    const std::wstring folderPath = full.substr(0, separator + 1);
    FileHandle folder(CreateFileW(folderPath.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.IsOpen())
        return false;
    std::wstring expected = FinalPath(folder.Get());
    const std::wstring actual = FinalPath(file);
    if (expected.empty() || actual.empty())
        return false;
    if (expected.back() != L'\\')
        expected += L'\\';
    expected += full.substr(separator + 1);
    return SameText(expected, actual);
}

} // namespace

bool OpenedUnderItsOwnName(HANDLE file, const wchar_t* path) {
    // No exception leaves the plug-in: without memory for the paths, the
    // file is not known to be its own.
    try {
        return IsUnderOwnName(file, path);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

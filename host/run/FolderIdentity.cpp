#include "FolderIdentity.h"

#include "RunPaths.h"

namespace {

// The full path of a folder text, without a final backslash except at a
// root, with short names made long where the folder exists.
std::wstring NormalisedFolderPath(const std::wstring& text) {
    std::wstring full = FullPathOf(text);
    DWORD size = GetLongPathNameW(full.c_str(), nullptr, 0);
    if (size != 0) {
        std::wstring longPath(size, L'\0');
        DWORD length = GetLongPathNameW(full.c_str(), &longPath[0], size);
        if (length > 0 && length < size) {
            longPath.resize(length);
            full = longPath;
        }
    }
    if (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    return full;
}

} // namespace

FolderIdentity::InfoReader FolderIdentity::s_readInfo = GetFileInformationByHandle;

FolderIdentity FolderIdentity::Of(const std::wstring& path) {
    FolderIdentity identity;
    identity.path = path;
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; no access right is
    // asked for beyond reading attributes, and nobody is denied anything.
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION info;
    if (s_readInfo(handle, &info) && (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0)) {
        identity.volume = info.dwVolumeSerialNumber;
        identity.indexHigh = info.nFileIndexHigh;
        identity.indexLow = info.nFileIndexLow;
        identity.known = true;
    }
    CloseHandle(handle);
    return identity;
}

bool FolderIdentity::SameAs(const FolderIdentity& other) const {
    if (known && other.known)
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
    if (path.empty() || other.path.empty())
        return false;
    std::wstring a = NormalisedFolderPath(path);
    std::wstring b = NormalisedFolderPath(other.path);
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

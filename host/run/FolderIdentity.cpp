#include "FolderIdentity.h"

namespace {

// The full path of a folder text, without a final backslash except at a
// root, with short names made long where the folder exists.
CString NormalisedFolderPath(const CString& text) {
    CString full;
    DWORD size = GetFullPathNameA(text, 0, nullptr, nullptr);
    if (size == 0)
        return text;
    DWORD length = GetFullPathNameA(text, size, full.GetBuffer(static_cast<int>(size)), nullptr);
    full.ReleaseBuffer(length < size ? static_cast<int>(length) : 0);

    CString longPath;
    size = GetLongPathNameA(full, nullptr, 0);
    if (size != 0) {
        length = GetLongPathNameA(full, longPath.GetBuffer(static_cast<int>(size)), size);
        longPath.ReleaseBuffer(length < size ? static_cast<int>(length) : 0);
        if (!longPath.IsEmpty())
            full = longPath;
    }
    if (full.EndsWithChar('\\') && full.GetLength() > 3)
        full = full.Left(full.GetLength() - 1);
    return full;
}

} // namespace

FolderIdentity::InfoReader FolderIdentity::s_readInfo = GetFileInformationByHandle;

FolderIdentity FolderIdentity::Of(const char* path) {
    FolderIdentity identity;
    identity.path = path;
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; no access right is
    // asked for beyond reading attributes, and nobody is denied anything.
    HANDLE handle = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    if (path.IsEmpty() || other.path.IsEmpty())
        return false;
    return NormalisedFolderPath(path).CompareNoCase(NormalisedFolderPath(other.path)) == 0;
}

#include "DestinationFolder.h"

#include "FolderSearch.h"
#include "RunPaths.h"

#include <vector>

namespace {

// An open file or folder, closed when the object goes.
class InfoHandle {
public:
    // Opens the path for its attributes only, denying nobody anything; a
    // link opens as itself where the system can (Windows), a folder opens
    // too.
    InfoHandle(const std::wstring& path, bool asItself)
        : m_handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | (asItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                               nullptr)) {}
    ~InfoHandle() {
        if (IsOpen())
            CloseHandle(m_handle);
    }
    InfoHandle(const InfoHandle&) = delete;
    InfoHandle& operator=(const InfoHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

    // The path without the volume, as the file system names the open file:
    // under Wine the target's, when a link led there. Empty when unknown.
    std::wstring NameOnVolume() const {
        std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 1024 * sizeof(wchar_t));
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
            if (GetFileInformationByHandleEx(m_handle, FileNameInfo, info, static_cast<DWORD>(buffer.size())))
                return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (GetLastError() != ERROR_MORE_DATA)
                break;
            buffer.resize(sizeof(FILE_NAME_INFO) + info->FileNameLength);
        }
        return std::wstring();
    }

private:
    HANDLE m_handle;
};

bool IsLinkTag(DWORD attributes, DWORD reparseTag) {
    // Wine gives its links to folders the attribute but no tag; a reparse
    // point of another kind (a file of a cloud drive, say) is the file itself.
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag));
}

// Whether an entry that neither a search nor its attributes show is there
// all the same: a link whose target is missing, or a loop of links. A path
// through a missing name fails with ERROR_PATH_NOT_FOUND; through such a
// link the system gets further, or fails otherwise.
bool IsHiddenEntry(const std::wstring& path) {
    if (GetFileAttributesW((path + L"\\x").c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    return GetLastError() != ERROR_PATH_NOT_FOUND;
}

bool SameNameOnVolume(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

} // namespace

DestinationFolder::DestinationFolder(const std::wstring& folder, bool madeNow)
    : m_folder(folder), m_madeNow(madeNow) {}

void DestinationFolder::List() {
    m_listed = true;
    for (FolderSearch search((m_folder + L"*").c_str()); search.HasEntry(); search.Next())
        m_entries.emplace(CaseBlindKey(search.Name()), Entry{search.Attributes(), search.ReparseTag()});
}

SkipReason DestinationFolder::Check(const std::wstring& name, bool* exists) {
    bool listed = false;
    SkipReason risk = CheckListed(name, &listed);
    *exists = listed;
    if (listed || m_madeNow)
        return risk;
    if (!IsHiddenEntry(m_folder + name))
        return SKIP_NONE;
    // Made since the folder was listed, or hidden from searches.
    *exists = true;
    return CheckTaken(name);
}

SkipReason DestinationFolder::CheckListed(const std::wstring& name, bool* exists) {
    // A folder the walk has just made holds only what the walk wrote; each
    // converter checks the file it opens all the same.
    *exists = false;
    if (m_madeNow)
        return SKIP_NONE;
    if (!m_listed)
        List();
    auto found = m_entries.find(CaseBlindKey(name));
    if (found == m_entries.end())
        return SKIP_NONE;
    *exists = true;
    return Examine(name, found->second.attributes, found->second.reparseTag);
}

SkipReason DestinationFolder::CheckTaken(const std::wstring& name) {
    std::wstring path = m_folder + name;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return Examine(name, attributes, 0);
    // No attributes: a link whose target is missing or a loop, or an entry
    // gone again, which is listed rather than guessed at.
    return SKIP_DEST_LINK;
}

SkipReason DestinationFolder::Examine(const std::wstring& name, DWORD attributes, DWORD reparseTag) {
    if (IsLinkTag(attributes, reparseTag))
        return SKIP_DEST_LINK;
    // A folder of that name the converter cannot write, and says so.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return SKIP_NONE;
    std::wstring path = m_folder + name;
    InfoHandle file(path, true);
    if (!file.IsOpen())
        return SKIP_NONE; // the converter cannot open it either, and says so
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        return SKIP_DEST_DEVICE;
    FILE_ATTRIBUTE_TAG_INFO tag;
    if (GetFileInformationByHandleEx(file.Get(), FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(tag.ReparseTag))
        return SKIP_DEST_LINK;
    FILE_STANDARD_INFO standard;
    if (GetFileInformationByHandleEx(file.Get(), FileStandardInfo, &standard, sizeof standard) &&
        standard.NumberOfLinks > 1)
        return SKIP_DEST_HARD_LINK;
    const std::wstring& folder = NameOnVolume();
    std::wstring opened = file.NameOnVolume();
    if (!folder.empty() && !opened.empty() && !SameNameOnVolume(opened, WithFinalBackslash(folder) + name))
        return SKIP_DEST_LINK;
    return SKIP_NONE;
}

const std::wstring& DestinationFolder::NameOnVolume() {
    if (!m_named) {
        m_named = true;
        InfoHandle folder(m_folder, false);
        if (folder.IsOpen())
            m_nameOnVolume = folder.NameOnVolume();
    }
    return m_nameOnVolume;
}

bool IsFolderLink(const std::wstring& folder) {
    // With a final backslash the system would look through a link.
    std::wstring path = folder;
    while (path.size() > 1 && path.back() == L'\\')
        path.pop_back();
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        return error == ERROR_CANT_RESOLVE_FILENAME || (error == ERROR_FILE_NOT_FOUND && IsHiddenEntry(path));
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return false;
    FolderSearch search(path.c_str());
    return IsLinkTag(attributes, search.HasEntry() ? search.ReparseTag() : 0);
}

/*
 * Makes a hidden, uniquely named folder inside the destination folder, with three slot folders in
 * it, and removes the folder and everything in it when the RunScratch object is destroyed. Create
 * tries up to 16 names built from the process id, the tick count and the attempt number, and keeps
 * the first one CreateDirectoryW accepts. The destructor removes the folder only once m_path has
 * been set. RemoveFolderTree lists entries with FolderSearch, clears read-only before deleting,
 * removes link folders without entering them, and recurses into plain folders.
 */
#include "RunScratch.h"

#include "FolderSearch.h"
#include "RunPaths.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace {

const wchar_t* const kSlots[] = {L"1", L"2", L"c"};

} // namespace

RunScratch::~RunScratch() {
    if (!m_path.empty())
        RemoveFolderTree(m_path);
}

const wchar_t* RunScratch::SlotName(int slot) {
    // slot must be 0, 1 or 2; SlotName(2) gives the copy slot.
    return kSlots[slot];
}

bool RunScratch::Create(const std::wstring& destFolder) {
    // A name no source folder is likely to have; another try when one has.
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        wchar_t name[64];
        std::swprintf(name, 64, L"~varno-%lu-%lu-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                      static_cast<unsigned long>(GetTickCount()), attempt);
        std::wstring path = destFolder + name + L'\\';
        // Any failure here, including a name that is already taken, moves on to the next attempt;
        // after 16 failures Create returns false.
        if (!CreateDirectoryW(path.c_str(), nullptr))
            continue;
        m_path = path;
        m_name = name;
        SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_HIDDEN);
        // m_path is already set at this point, so if a slot folder fails, the partly made folder
        // is left for the destructor to remove.
        for (const wchar_t* slot : kSlots)
            if (!CreateDirectoryW((m_path + slot).c_str(), nullptr))
                return false;
        return true;
    }
    return false;
}

void RemoveFolderTree(const std::wstring& folder) {
    std::wstring base = WithFinalBackslash(folder);
    {
        // The search lives in its own block so that its handle is closed before the folder itself
        // is removed.
        FolderSearch search((base + L"*").c_str());
        for (; search.HasEntry(); search.Next()) {
            const wchar_t* name = search.Name();
            if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0)
                continue;
            std::wstring path = base + name;
            DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
                SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
            if (!search.IsFolder())
                DeleteFileW(path.c_str());
            else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
                RemoveDirectoryW(path.c_str());
            else
                RemoveFolderTree(path);
        }
    }
    // Clears the folder's own read-only and hidden attributes so that RemoveDirectoryW can remove
    // it.
    SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(base.c_str());
}

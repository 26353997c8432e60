// One wildcard search of a folder (FindFirstFileExW / FindNextFileW), closed
// when the object goes. Names come exactly as the file system holds them,
// in UTF-16: the ANSI search would hand over best-fit spellings, which may
// name other files. A search that cannot be started has no entry; Failed
// tells a folder that could not be searched from one where nothing matched.
//
//   for (FolderSearch search(pattern); search.HasEntry(); search.Next())
//       use(search.Name(), search.IsFolder());
#pragma once

#include <windows.h>

class FolderSearch {
public:
    explicit FolderSearch(const wchar_t* pattern);
    ~FolderSearch();
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    bool HasEntry() const { return m_hasEntry; }
    void Next();

    // The entry's long name, without any folder part.
    const wchar_t* Name() const { return m_data.cFileName; }
    bool IsFolder() const { return (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    DWORD Attributes() const { return m_data.dwFileAttributes; }
    // The reparse point's tag (a symbolic link's, a junction's), or 0.
    DWORD ReparseTag() const {
        return (m_data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? m_data.dwReserved0 : 0;
    }

    // The system's error when the search could not be started for another
    // reason than that nothing matched (the folder cannot be read, say); 0
    // otherwise.
    DWORD Failure() const { return m_failure; }

private:
    HANDLE m_handle;
    bool m_hasEntry;
    DWORD m_failure = 0;
    WIN32_FIND_DATAW m_data;
};

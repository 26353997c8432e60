#include "FolderSearch.h"

FolderSearch::FolderSearch(const wchar_t* pattern) {
    // The basic information leaves out the short names, which nothing here
    // uses and which cost a look-up per entry.
    m_handle = FindFirstFileExW(pattern, FindExInfoBasic, &m_data, FindExSearchNameMatch, nullptr, 0);
    m_hasEntry = m_handle != INVALID_HANDLE_VALUE;
    if (!m_hasEntry) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
            m_failure = error;
    }
}

FolderSearch::~FolderSearch() {
    if (m_handle != INVALID_HANDLE_VALUE)
        FindClose(m_handle);
}

void FolderSearch::Next() {
    if (m_hasEntry)
        m_hasEntry = FindNextFileW(m_handle, &m_data) != FALSE;
}

#include "ConverterTable.h"

#include "CurrentFolder.h"
#include "FolderSearch.h"
#include "WideText.h"

#include <vector>

ConverterTable::~ConverterTable() {
    // Array delete destroys the elements in reverse order: the library found
    // last is freed first.
    delete[] m_pEntries;
}

int ConverterTable::LoadConverters() {
    return LoadConvertersFrom(CurrentFolder());
}

int ConverterTable::LoadConvertersFrom(const std::wstring& folder) {
    // The backslash is appended even at a drive root ("C:\\*.dll"); the
    // system's search takes the doubled separator as one.
    std::wstring pattern = folder + L"\\*.dll";

    std::vector<std::wstring> names;
    for (FolderSearch search(pattern.c_str()); search.HasEntry(); search.Next())
        if (!search.IsFolder())
            names.push_back(search.Name());
    if (names.empty())
        return -1;

    m_nCount = static_cast<int>(names.size());
    m_pEntries = new ConverterEntry[m_nCount];
    for (int i = 0; i < m_nCount; ++i) {
        m_pEntries[i].m_wstrFileName = names[i];
        m_pEntries[i].m_strFileName = CodePageForDisplay(names[i]);
        m_pEntries[i].LoadFrom(folder);
    }
    return 0;
}

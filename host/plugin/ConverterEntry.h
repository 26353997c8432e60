// One library file found at start-up: its bound entry points, the texts its
// DllInfo reported and the loaded module, which the entry frees when it goes.
#pragma once

#include "PluginInterface.h"
#include "CString.h"

#include <string>

class ConverterEntry {
public:
    ConverterEntry() = default;
    ~ConverterEntry();
    ConverterEntry(const ConverterEntry&) = delete;
    ConverterEntry& operator=(const ConverterEntry&) = delete;

    // Loads the library m_wstrFileName (or, where that is empty,
    // m_strFileName) of the current folder, binds ordinals 1 to 4 and the
    // wide Conv by its name, and reads the texts through DllInfo. Always 0:
    // a library that fails to load keeps its file name and gets no entry
    // points.
    int Load();
    // The same for a library of the given folder.
    int LoadFrom(const std::wstring& folder);

    // The library's file name as the search found it, for reports.
    std::wstring DisplayName() const;

    // Whether the run hands it files: through Conv or the wide Conv.
    bool Converts() const { return m_pfnConv != nullptr || m_pfnConvW != nullptr; }

    DllInfoProc m_pfnDllInfo = nullptr;
    ConvProc m_pfnConv = nullptr;
    // As DllInfo wrote them, in code page 932 (the contract's, whatever the
    // system's): shown through WideFromCp932.
    CString m_strName;
    CString m_strDescription;
    CString m_strFileName;
    FinalizeProc m_pfnFinalize = nullptr;
    InitProc m_pfnInit = nullptr;
    HMODULE m_hModule = nullptr;
    // The wide Conv, exported by name; null when absent.
    ConvWProc m_pfnConvW = nullptr;
    // The place in a chain, exported by name; null when absent.
    StepProc m_pfnStep = nullptr;
    // The reasons for Conv's results, exported by name; null when absent.
    ResultTextProc m_pfnResultText = nullptr;
    // The library's file name exactly as the search found it;
    // m_strFileName holds it in the code page, for showing.
    std::wstring m_wstrFileName;
};

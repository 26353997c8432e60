// A plug-in DLL of the build's program folder (build/bin), loaded by its
// full path for the length of a test.
#pragma once

#include "EntryPoint.h"
#include "PluginInterface.h"

#include <windows.h>

#include <string>

class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& fileName);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Full path of build/bin/<fileName>.
    static std::string PathOf(const std::string& fileName);

    HMODULE Module() const { return m_module; }
    // The address behind an ordinal, to compare entry points.
    void* Ordinal(int ordinal) const { return EntryPoint<void*>(m_module, ordinal); }
    DllInfoProc DllInfo() const { return EntryPoint<DllInfoProc>(m_module, PLUGIN_ORDINAL_DLLINFO); }
    ConvProc Conv() const { return EntryPoint<ConvProc>(m_module, PLUGIN_ORDINAL_CONV); }
    InitProc Init() const { return EntryPoint<InitProc>(m_module, PLUGIN_ORDINAL_INIT); }
    FinalizeProc Finalize() const { return EntryPoint<FinalizeProc>(m_module, PLUGIN_ORDINAL_FINALIZE); }
    // The wide entry point, found by its name as the host finds it.
    ConvWProc ConvW() const { return EntryPoint<ConvWProc>(m_module, PLUGIN_CONVW_NAME); }
    // The place in a chain, found by its name.
    StepProc Step() const { return EntryPoint<StepProc>(m_module, PLUGIN_STEP_NAME); }
    ResultTextProc ResultText() const { return EntryPoint<ResultTextProc>(m_module, PLUGIN_RESULT_TEXT_NAME); }

    // Conv on copies of the paths, as the host calls it.
    int Convert(const std::string& source, const std::string& destination) const;
    // The same through the wide entry point.
    int ConvertW(const std::wstring& source, const std::wstring& destination) const;

    // The library name recorded in the export directory.
    std::string ExportDirectoryName() const;

private:
    HMODULE m_module;
};

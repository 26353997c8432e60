/*
 * Loads a plug-in by its full path, hands out its entry points, and calls its narrow and wide
 * conversions the way a host would. The module is freed when the object goes, so any entry point
 * taken from it lasts no longer than the object.
 */
#include "PluginLibrary.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

std::string PluginLibrary::PathOf(const std::string& fileName) {
    std::string relative = ProgramFolder() + "..\\bin\\" + fileName;
    char full[MAX_PATH * 4];
    // Resolves the "..", so the path names the bin folder beside the program's own folder.
    DWORD length = GetFullPathNameA(relative.c_str(), sizeof full, full, nullptr);
    return std::string(full, length);
}

PluginLibrary::PluginLibrary(const std::string& fileName) : m_module(LoadLibraryA(PathOf(fileName).c_str())) {
    if (m_module == nullptr)
        ADD_FAILURE() << "cannot load " << PathOf(fileName) << ", error " << GetLastError();
}

PluginLibrary::~PluginLibrary() {
    if (m_module != nullptr)
        FreeLibrary(m_module);
}

int PluginLibrary::Convert(const std::string& source, const std::string& destination) const {
    ConvProc conv = Conv();
    if (conv == nullptr) {
        ADD_FAILURE() << "no Conv";
        return 1;
    }
    std::vector<char> sourceBuffer(source.begin(), source.end());
    std::vector<char> destinationBuffer(destination.begin(), destination.end());
    // Each copy gets MAX_PATH + 1 zero bytes past the path, so the path stays terminated and the
    // callee has writable room beyond it.
    sourceBuffer.resize(sourceBuffer.size() + MAX_PATH + 1, '\0');
    destinationBuffer.resize(destinationBuffer.size() + MAX_PATH + 1, '\0');
    return conv(nullptr, sourceBuffer.data(), destinationBuffer.data(), 0);
}

int PluginLibrary::ConvertW(const std::wstring& source, const std::wstring& destination) const {
    ConvWProc convW = ConvW();
    if (convW == nullptr) {
        ADD_FAILURE() << "no " PLUGIN_CONVW_NAME;
        return 1;
    }
    return convW(nullptr, source.c_str(), destination.c_str(), 0);
}

std::string PluginLibrary::ExportDirectoryName() const {
    if (m_module == nullptr)
        return std::string();
    const BYTE* base = reinterpret_cast<const BYTE*>(m_module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew is the offset of the NT headers from the module base; the export directory and its
    // Name are addresses relative to that same base.
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A module with no exports gives an empty name.
    if (entry.VirtualAddress == 0)
        return std::string();
    const IMAGE_EXPORT_DIRECTORY* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    return reinterpret_cast<const char*>(base + exports->Name);
}

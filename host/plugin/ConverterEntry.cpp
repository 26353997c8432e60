#include "ConverterEntry.h"

#include "CurrentFolder.h"
#include "EntryPoint.h"
#include "PluginCall.h"
#include "WideText.h"

#include <cstring>

namespace {

// The text a plug-in wrote into a buffer: up to its first NUL, and never
// more than the buffer holds less one byte, even when the NUL is missing.
CString TextOf(const char* buffer, size_t size) {
    const void* nul = std::memchr(buffer, '\0', size - 1);
    size_t length = nul ? static_cast<const char*>(nul) - buffer : size - 1;
    return CString(buffer, static_cast<int>(length));
}

template <class Function> const void* Address(Function* function) {
    return reinterpret_cast<const void*>(reinterpret_cast<void*>(function));
}

// A library that cannot be loaded is listed without entry points; the
// system must not stop the start-up with an error box of its own for it.
// Loading runs the library's DllMain, so it happens behind the guard: a
// library that crashes there counts as one that could not be loaded.
HMODULE LoadQuietly(const wchar_t* path) {
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // With a full path the file the search found is the one bound, never a
    // same-named library that is already loaded or lies elsewhere on the
    // loader's search path. The libraries it needs are found the usual way,
    // beside Varno.exe first: an altered search would drop Varno's folder.
    intptr_t module = 0;
    PluginFault fault;
    CallGuarded(Address(&LoadLibraryW), {reinterpret_cast<intptr_t>(path)}, &module, &fault);
    SetErrorMode(oldMode);
    return reinterpret_cast<HMODULE>(module);
}

// The two DllInfo buffers, each ending right where a page begins that may
// not be touched: a plug-in that writes past one faults there, behind the
// guard, instead of overwriting Varno's memory. They start cleared, so that
// a plug-in that writes less than it should leaves empty text.
class DllInfoBuffers {
public:
    DllInfoBuffers() {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        m_page = system.dwPageSize;
        // name page, no-access page, description page, no-access page
        m_base =
            static_cast<char*>(VirtualAlloc(nullptr, 4 * m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        if (m_base && (!VirtualProtect(m_base + m_page, m_page, PAGE_NOACCESS, &old) ||
                       !VirtualProtect(m_base + 3 * m_page, m_page, PAGE_NOACCESS, &old))) {
            VirtualFree(m_base, 0, MEM_RELEASE);
            m_base = nullptr;
        }
    }
    ~DllInfoBuffers() {
        if (m_base)
            VirtualFree(m_base, 0, MEM_RELEASE);
    }
    DllInfoBuffers(const DllInfoBuffers&) = delete;
    DllInfoBuffers& operator=(const DllInfoBuffers&) = delete;

    bool Ready() const { return m_base != nullptr; }
    char* Name() const { return m_base + m_page - PLUGIN_NAME_SIZE; }
    char* Description() const { return m_base + 3 * m_page - PLUGIN_DESC_SIZE; }

private:
    char* m_base = nullptr;
    DWORD m_page = 0;
};

} // namespace

ConverterEntry::~ConverterEntry() {
    // Unloading runs DllMain again: a crash there must not stop the other
    // libraries from being freed or the program from ending normally.
    if (m_hModule != nullptr) {
        intptr_t freed = 0;
        PluginFault fault;
        CallGuarded(Address(&FreeLibrary), {reinterpret_cast<intptr_t>(m_hModule)}, &freed, &fault);
    }
}

int ConverterEntry::Load() {
    return LoadFrom(CurrentFolder());
}

int ConverterEntry::LoadFrom(const std::wstring& folder) {
    if (m_wstrFileName.empty())
        m_wstrFileName = WideFromCodePage(m_strFileName);
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    m_hModule = LoadQuietly((path + m_wstrFileName).c_str());

    DllInfoProc dllInfo = EntryPoint<DllInfoProc>(m_hModule, PLUGIN_ORDINAL_DLLINFO);
    ConvProc conv = EntryPoint<ConvProc>(m_hModule, PLUGIN_ORDINAL_CONV);
    InitProc init = EntryPoint<InitProc>(m_hModule, PLUGIN_ORDINAL_INIT);
    FinalizeProc finalize = EntryPoint<FinalizeProc>(m_hModule, PLUGIN_ORDINAL_FINALIZE);

    if (dllInfo != nullptr) {
        m_pfnDllInfo = dllInfo;
        // A DllInfo that crashes keeps what it wrote before, cut as always.
        DllInfoBuffers buffers;
        if (buffers.Ready()) {
            int result = 0;
            PluginFault fault;
            CallEntryPoint(dllInfo, &result, &fault, buffers.Name(), buffers.Description());
            m_strName = TextOf(buffers.Name(), PLUGIN_NAME_SIZE);
            m_strDescription = TextOf(buffers.Description(), PLUGIN_DESC_SIZE);
        }
    }
    m_pfnConv = conv;
    m_pfnInit = init;
    m_pfnFinalize = finalize;
    m_pfnConvW = EntryPoint<ConvWProc>(m_hModule, PLUGIN_CONVW_NAME);
    m_pfnStep = EntryPoint<StepProc>(m_hModule, PLUGIN_STEP_NAME);
    m_pfnResultText = EntryPoint<ResultTextProc>(m_hModule, PLUGIN_RESULT_TEXT_NAME);
    return 0;
}

std::wstring ConverterEntry::DisplayName() const {
    return m_wstrFileName.empty() ? WideFromCodePage(m_strFileName) : m_wstrFileName;
}

#include "RunPaths.h"

#include <windows.h>

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

} // namespace

std::wstring FullPathOf(const std::wstring& text) {
    DWORD size = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return text;
    std::wstring full(size, L'\0');
    DWORD length = GetFullPathNameW(text.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return text;
    full.resize(length);
    return full;
}

std::wstring SystemForm(const std::wstring& fullPath) {
    if (StartsWith(fullPath, L"\\\\?\\") || StartsWith(fullPath, L"\\\\.\\"))
        return fullPath;
    if (StartsWith(fullPath, L"\\\\"))
        return L"\\\\?\\UNC\\" + fullPath.substr(2);
    return L"\\\\?\\" + fullPath;
}

bool IsPlainName(const std::wstring& name) {
    // The system's own reading of a path decides: whatever it changes in
    // a name below a folder, a plain path cannot reach.
    std::wstring probe = L"C:\\x\\" + name;
    return FullPathOf(probe) == probe;
}

std::wstring CaseBlindKey(const std::wstring& name) {
    if (name.empty())
        return name;
    int length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), static_cast<int>(name.size()),
                              nullptr, 0);
    if (length <= 0)
        return name;
    std::wstring key(static_cast<size_t>(length), L'\0');
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), static_cast<int>(name.size()), &key[0], length);
    return key;
}

std::wstring WithFinalBackslash(const std::wstring& folder) {
    return !folder.empty() && folder.back() == L'\\' ? folder : folder + L'\\';
}

std::wstring AsThePlatformReadsIt(const std::wstring& text) {
    std::wstring folder = text;
    while (!folder.empty() && (folder.back() == L' ' || folder.back() == L'.'))
        folder.pop_back();
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/' || folder.back() == L':')
        return text;
    return folder;
}

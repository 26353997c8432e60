#include "RunPaths.h"

#include <windows.h>

#include <cwchar>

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

bool NamesDevice(const std::wstring& text) {
    return StartsWith(FullPathOf(text), L"\\\\.\\");
}

std::wstring SystemForm(const std::wstring& fullPath) {
    if (StartsWith(fullPath, L"\\\\?\\") || StartsWith(fullPath, L"\\\\.\\"))
        return fullPath;
    if (StartsWith(fullPath, L"\\\\"))
        return L"\\\\?\\UNC\\" + fullPath.substr(2);
    return L"\\\\?\\" + fullPath;
}

namespace {

// Whether the system might read a name otherwise than it is written: one
// that ends in a dot or a space, or whose part before its first dot is as
// long as a device name (CON, COM1, CONIN$), trailing spaces left out.
// Every other name is read as it is.
bool MightBeReadOtherwise(const std::wstring& name) {
    if (name.empty() || name.back() == L'.' || name.back() == L' ')
        return true;
    size_t stem = name.find(L'.');
    if (stem == std::wstring::npos)
        stem = name.size();
    while (stem > 0 && name[stem - 1] == L' ')
        --stem;
    return stem == 3 || stem == 4 || stem == 6 || stem == 7;
}

} // namespace

bool IsPlainName(const std::wstring& name) {
    if (!MightBeReadOtherwise(name))
        return true;
    // The system's own reading of a path decides: whatever it changes in
    // a name below a folder, a plain path cannot reach. Names are short,
    // so one call into a buffer of the stack answers for every real one.
    const wchar_t kFolder[] = L"C:\\x\\";
    const size_t kFolderLength = 5;
    wchar_t probe[kFolderLength + 300];
    wchar_t full[kFolderLength + 300];
    if (name.size() >= 300)
        return FullPathOf(kFolder + name) == kFolder + name;
    std::wmemcpy(probe, kFolder, kFolderLength);
    std::wmemcpy(probe + kFolderLength, name.c_str(), name.size() + 1);
    DWORD length = GetFullPathNameW(probe, sizeof full / sizeof full[0], full, nullptr);
    return length == kFolderLength + name.size() && std::wmemcmp(full, probe, length) == 0;
}

std::wstring CaseBlindKey(const std::wstring& name) {
    if (name.empty())
        return name;
    // Names of ASCII letters, the most of them, need no table.
    std::wstring key(name.size(), L'\0');
    bool ascii = true;
    for (size_t i = 0; i < name.size() && ascii; ++i) {
        wchar_t c = name[i];
        ascii = c < 0x80;
        key[i] = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    if (ascii)
        return key;
    int size = static_cast<int>(name.size());
    // Upper case has as many units as the name almost always; the size
    // query is for the rest.
    int length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), size, &key[0], size);
    if (length == size)
        return key;
    length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), size, nullptr, 0);
    if (length <= 0)
        return name;
    key.assign(static_cast<size_t>(length), L'\0');
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), size, &key[0], length);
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

std::wstring WithoutSurroundingQuotes(const std::wstring& text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        return text.substr(1, text.size() - 2);
    return text;
}

#include "StringResource.h"

#include <windows.h>

namespace {

// The resource type of string tables, in the wide form.
const LPCWSTR kStringTableType = MAKEINTRESOURCEW(6);

} // namespace

bool FindStringResource(unsigned id, const wchar_t** text, int* length) {
    // A string table is kept in blocks of sixteen texts, block id / 16 + 1,
    // each text a count of UTF-16 units followed by the units.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), kStringTableType);
    if (found == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const WCHAR* at = loaded != nullptr ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (at == nullptr)
        return false;
    const WCHAR* const end = at + SizeofResource(module, found) / sizeof(WCHAR);
    for (unsigned skipped = 0; skipped < (id & 15); ++skipped) {
        if (at >= end)
            return false;
        at += 1 + *at;
    }
    if (at >= end || *at == 0 || *at > end - at - 1)
        return false;
    *text = at + 1;
    *length = *at;
    return true;
}

// Looks up a plug-in entry point by ordinal (or the wide Conv by its name)
// and gives it its contract type.
// The one place where a FARPROC is cast.
#pragma once

#include <windows.h>

template <class Proc> Proc EntryPoint(HMODULE module, const char* nameOrOrdinal) {
    if (module == nullptr)
        return nullptr;
    FARPROC address = GetProcAddress(module, nameOrOrdinal);
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(address));
}

template <class Proc> Proc EntryPoint(HMODULE module, int ordinal) {
    return EntryPoint<Proc>(module, MAKEINTRESOURCEA(ordinal));
}

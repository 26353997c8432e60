#include "CurrentFolder.h"

#include <windows.h>

std::wstring CurrentFolder() {
    // The size reported includes the terminator; the folder may change
    // between the two calls, so ask until the text fits.
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    while (size != 0) {
        std::wstring folder(size, L'\0');
        DWORD length = GetCurrentDirectoryW(size, &folder[0]);
        if (length < size) {
            folder.resize(length);
            return folder;
        }
        size = length;
    }
    return std::wstring();
}

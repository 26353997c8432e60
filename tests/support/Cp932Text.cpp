/*
 * Converts UTF-8 to UTF-16 and then to code page 932. Each length is counted with -1 so it
 * includes the NUL, which is then dropped.
 */
#include "Cp932Text.h"

#include <windows.h>

std::string Cp932(const char* utf8) {
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], wideLength);
    int length = WideCharToMultiByte(932, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(length, '\0');
    WideCharToMultiByte(932, 0, wide.c_str(), -1, &bytes[0], length, nullptr, nullptr);
    bytes.pop_back(); // the NUL
    return bytes;
}

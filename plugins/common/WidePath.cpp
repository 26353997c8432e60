/*
 * Converts an ANSI path to UTF-16 in two passes: the first counts the wide characters, NUL
 * included, and the second fills a buffer of exactly that count.
 */
#include "WidePath.h"

#include <windows.h>

#include <new>

WidePath::WidePath(const char* ansiPath) {
    if (ansiPath == nullptr)
        return;
    int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiPath, -1, nullptr, 0);
    if (length <= 0)
        return;
    m_path.reset(new (std::nothrow) wchar_t[length]);
    // A second pass that gives any other count leaves the path null rather than partly converted.
    if (m_path != nullptr &&
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiPath, -1, m_path.get(), length) != length)
        m_path.reset();
}

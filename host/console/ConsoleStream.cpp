/*
 * Wraps one standard handle: the constructor finds out once whether it is a console, and each
 * write of UTF-16 text then goes straight to the console or is converted to the output code page
 * for a file or pipe. Narrow text is first widened from the ANSI code page and takes the same
 * path.
 */
#include "ConsoleStream.h"

#include <cstring>
#include <vector>

ConsoleStream::ConsoleStream(DWORD which) : m_handle(GetStdHandle(which)) {
    DWORD mode;
    // GetConsoleMode succeeds only on a console handle, so a redirected stream makes m_console
    // false and Columns return 0.
    m_console = m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE && GetConsoleMode(m_handle, &mode);
}

int ConsoleStream::Columns() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!m_console || !GetConsoleScreenBufferInfo(m_handle, &info))
        return 0;
    // This is the screen buffer's width, not the visible window's.
    return info.dwSize.X;
}

void ConsoleStream::Write(const char* text) {
    Write(text, static_cast<int>(std::strlen(text)));
}

void ConsoleStream::Write(const char* text, int length) {
    if (length <= 0)
        return;
    // The first call only measures. Passing the length means no terminating null is counted or
    // copied.
    int wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], wideLength);
    Write(wide);
}

void ConsoleStream::Write(const std::wstring& text) {
    if (text.empty() || m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE)
        return;
    int wideLength = static_cast<int>(text.size());
    DWORD done;
    if (m_console) {
        WriteConsoleW(m_handle, text.data(), static_cast<DWORD>(wideLength), &done, nullptr);
        return;
    }
    // GetConsoleOutputCP gives 0 when the process has no console, and then the ANSI code page is
    // used.
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    // The system's best fit would print a backslash for a yen sign (U+00A5).
    DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    // With CP_UTF8 the default-character argument must be null, so flags and fallback are chosen
    // together.
    const char* fallback = codePage == CP_UTF8 ? nullptr : "?";
    int outLength =
        WideCharToMultiByte(codePage, flags, text.data(), wideLength, nullptr, 0, fallback, nullptr);
    if (outLength <= 0)
        return;
    std::vector<char> out(static_cast<size_t>(outLength));
    WideCharToMultiByte(codePage, flags, text.data(), wideLength, out.data(), outLength, fallback, nullptr);
    // outLength counts bytes, which in a double-byte code page can exceed the UTF-16 length.
    WriteFile(m_handle, out.data(), static_cast<DWORD>(outLength), &done, nullptr);
}

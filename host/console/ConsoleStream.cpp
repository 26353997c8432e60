#include "ConsoleStream.h"

#include <cstring>
#include <vector>

ConsoleStream::ConsoleStream(DWORD which) : m_handle(GetStdHandle(which)) {
    DWORD mode;
    m_console = m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE && GetConsoleMode(m_handle, &mode);
}

int ConsoleStream::Columns() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!m_console || !GetConsoleScreenBufferInfo(m_handle, &info))
        return 0;
    return info.dwSize.X;
}

void ConsoleStream::Write(const char* text) {
    Write(text, static_cast<int>(std::strlen(text)));
}

void ConsoleStream::Write(const char* text, int length) {
    if (length <= 0 || m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE)
        return;
    int wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength) + 1);
    MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), wideLength);
    DWORD done;
    if (m_console) {
        WriteConsoleW(m_handle, wide.data(), static_cast<DWORD>(wideLength), &done, nullptr);
        return;
    }
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0 || codePage == GetACP()) {
        WriteFile(m_handle, text, static_cast<DWORD>(length), &done, nullptr);
        return;
    }
    int outLength = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::vector<char> out(static_cast<size_t>(outLength) + 1);
    WideCharToMultiByte(codePage, 0, wide.data(), wideLength, out.data(), outLength, nullptr, nullptr);
    WriteFile(m_handle, out.data(), static_cast<DWORD>(outLength), &done, nullptr);
}

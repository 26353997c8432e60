// Standard output or standard error of the console program. Texts come in
// the ANSI code page (932) and go out in the console's: on a console as
// Unicode, to a file or pipe in the console's output code page (the ANSI
// one when there is no console).
#pragma once

#include <windows.h>

#include <string>

class ConsoleStream {
public:
    // which: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
    explicit ConsoleStream(DWORD which);

    // True when the stream is a console window rather than a file or pipe.
    bool IsConsole() const { return m_console; }
    // Columns of the console's screen buffer; 0 when it is no console.
    int Columns() const;

    void Write(const char* text, int length);
    void Write(const char* text);
    // UTF-16 text: whole on a console; to a file or pipe, what its code
    // page cannot hold comes out as "?", never as a look-alike.
    void Write(const std::wstring& text);

private:
    HANDLE m_handle;
    bool m_console;
};

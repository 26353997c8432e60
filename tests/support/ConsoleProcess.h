// Runs a console program to its end in a working folder of our choice,
// with its standard output and standard error caught in two files.
#pragma once

#include <windows.h>

#include <string>

struct ConsoleResult {
    DWORD exitCode = 0xFFFFFFFF; // 0xFFFFFFFF when it could not be started or did not end
    std::string out;
    std::string err;
};

// commandLine is the whole command line, the program's quoted path first.
ConsoleResult RunConsoleProgram(const std::string& program, const std::string& commandLine,
                                const std::string& workFolder);
// The same with a command line of any names, exactly.
ConsoleResult RunConsoleProgram(const std::string& program, const std::wstring& commandLine,
                                const std::string& workFolder);

// The text as the console program writes it: code page 932 text in the
// console's output code page.
std::string InConsoleCodePage(const std::string& ansiText);

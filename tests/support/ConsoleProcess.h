// Runs a console program to its end in a working folder of our choice,
// with its standard output and standard error caught in two files.
#pragma once

#include <windows.h>

#include <memory>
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

// The same, started now and finished later: the test acts on the program
// while it runs. A program still running when the object goes is ended.
class ConsoleProgram {
public:
    ConsoleProgram(const std::string& program, const std::wstring& commandLine,
                   const std::string& workFolder);
    ~ConsoleProgram();
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    // Whether the program has ended, waiting at most the time for it.
    bool HasEnded(int milliseconds = 0) const;
    // Raises a console event (CTRL_CLOSE_EVENT, say) in the program as the
    // system does: a thread of its own that runs the system's routine of
    // console events. False when the thread cannot be made.
    bool RaiseConsoleEvent(DWORD event) const;
    // Whether a process of the named program file that the program started
    // is running (a helper it leaves to finish its work after its end).
    bool HasChildProcess(const std::wstring& programFileName) const;
    // Ends the program as the system does a few seconds after its console
    // was closed.
    void End() const;
    // Waits for its end (ending it when the time is up) and gives what it wrote.
    ConsoleResult Finish(int milliseconds = 60000);

private:
    struct Captures;
    std::unique_ptr<Captures> m_captures;
    PROCESS_INFORMATION m_process = {};
};

// The text as the console program writes it: code page 932 text in the
// console's output code page.
std::string InConsoleCodePage(const std::string& ansiText);

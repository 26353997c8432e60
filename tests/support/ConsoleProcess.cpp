/*
 * Starts a console program with CreateProcessW and sends its standard output and standard error to
 * two inheritable files in the working folder. Finish later collects the exit code and the bytes
 * in both files. ConsoleProgram owns the process handles and a Captures pair. Finish waits, ends
 * the program when time runs out, closes every handle, reads the files and zeroes m_process, so
 * the destructor has nothing left to do. RunConsoleProgram does all of this in one call.
 */
#include <windows.h>

#include <tlhelp32.h>

#include "ConsoleProcess.h"
#include "TestFiles.h"
#include "WideText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A file the child writes into, inheritable, removed when the object goes.
class CaptureFile {
public:
    // The handle is inheritable, so a child started with inheritance on receives it. CREATE_ALWAYS
    // empties a file left from an earlier run. A failed open leaves INVALID_HANDLE_VALUE, which
    // Close skips.
    explicit CaptureFile(const std::string& path) : m_path(path) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        m_handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // The handle is closed first because the file was opened without FILE_SHARE_DELETE, so
    // deleting it while that handle is open would fail.
    ~CaptureFile() {
        Close();
        DeleteFileA(m_path.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    HANDLE Handle() const { return m_handle; }
    void Close() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    std::string Contents() const { return ReadFileBytes(m_path); }

private:
    std::string m_path;
    HANDLE m_handle;
};

} // namespace

ConsoleResult RunConsoleProgram(const std::string& program, const std::string& commandLine,
                                const std::string& workFolder) {
    return RunConsoleProgram(program, WideFromCodePage(commandLine.c_str()), workFolder);
}

ConsoleResult RunConsoleProgram(const std::string& program, const std::wstring& commandLine,
                                const std::string& workFolder) {
    return ConsoleProgram(program, commandLine, workFolder).Finish();
}

struct ConsoleProgram::Captures {
    // workFolder is joined without a separator, so it must end in one for the files to land inside
    // it.
    explicit Captures(const std::string& workFolder)
        : out(workFolder + "console-out.txt"), err(workFolder + "console-err.txt") {}
    CaptureFile out;
    CaptureFile err;
};

ConsoleProgram::ConsoleProgram(const std::string& program, const std::wstring& commandLine,
                               const std::string& workFolder)
    : m_captures(new Captures(workFolder)) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = m_captures->out.Handle();
    startup.hStdError = m_captures->err.Handle();
    // CreateProcessW may write into its command-line buffer, so it gets a copy and not the
    // caller's string.
    std::wstring line = commandLine;
    // bInheritHandles is TRUE, so the child receives both capture handles; its standard input is
    // the test's own.
    if (!CreateProcessW(WideFromCodePage(program.c_str()).c_str(), &line[0], nullptr, nullptr, TRUE, 0,
                        nullptr, WideFromCodePage(workFolder.c_str()).c_str(), &startup, &m_process)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
        // A zeroed hProcess marks a program that never started, and every other method then does
        // nothing.
        m_process = PROCESS_INFORMATION();
    }
}

ConsoleProgram::~ConsoleProgram() {
    if (m_process.hProcess != nullptr) {
        // A running program is ended and then awaited for up to ten seconds, so its inherited
        // capture handles close before the Captures destructors delete the files.
        if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 0xFFFFFFFF);
        WaitForSingleObject(m_process.hProcess, 10000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
}

bool ConsoleProgram::RaiseConsoleEvent(DWORD event) const {
    // The system's libraries lie at the same place in every process.
    auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernelbase.dll"), "CtrlRoutine")));
    if (routine == nullptr || m_process.hProcess == nullptr)
        return false;
    // The event code is the thread's single argument. The thread handle is closed at once without
    // waiting, so the event may still be running when this returns true.
    HANDLE thread = CreateRemoteThread(m_process.hProcess, nullptr, 0, routine,
                                       reinterpret_cast<void*>(static_cast<UINT_PTR>(event)), 0, nullptr);
    if (thread == nullptr)
        return false;
    CloseHandle(thread);
    return true;
}

bool ConsoleProgram::HasChildProcess(const std::wstring& programFileName) const {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    // An entry matches when its parent id is the program's id and it is not the program itself,
    // with the executable name compared case-insensitively. The loop stops at the first match.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry))
        found = entry.th32ParentProcessID == m_process.dwProcessId &&
                entry.th32ProcessID != m_process.dwProcessId &&
                _wcsicmp(entry.szExeFile, programFileName.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

void ConsoleProgram::End() const {
    // This only requests the end; the handles stay open for Finish or the destructor to wait on
    // and close.
    if (m_process.hProcess != nullptr)
        TerminateProcess(m_process.hProcess, 0xC000013A);
}

bool ConsoleProgram::HasEnded(int milliseconds) const {
    return m_process.hProcess == nullptr ||
           WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

ConsoleResult ConsoleProgram::Finish(int milliseconds) {
    ConsoleResult result;
    if (m_process.hProcess == nullptr)
        return result;
    // When time runs out, exitCode keeps 0xFFFFFFFF.
    if (HasEnded(milliseconds))
        GetExitCodeProcess(m_process.hProcess, &result.exitCode);
    else
        TerminateProcess(m_process.hProcess, 0xFFFFFFFF);
    WaitForSingleObject(m_process.hProcess, 10000);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
    m_process = PROCESS_INFORMATION();
    m_captures->out.Close();
    m_captures->err.Close();
    result.out = m_captures->out.Contents();
    result.err = m_captures->err.Contents();
    return result;
}

std::string InConsoleCodePage(const std::string& ansiText) {
    UINT codePage = GetConsoleOutputCP();
    // A code page of 0, the ANSI code page itself, or empty text is returned unchanged. Otherwise
    // the text goes through UTF-16, and each conversion call is first sized with a null buffer.
    if (codePage == 0 || codePage == GetACP() || ansiText.empty())
        return ansiText;
    int length = static_cast<int>(ansiText.size());
    int wideLength = MultiByteToWideChar(CP_ACP, 0, ansiText.data(), length, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength));
    MultiByteToWideChar(CP_ACP, 0, ansiText.data(), length, wide.data(), wideLength);
    int outLength = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(outLength), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), wideLength, &out[0], outLength, nullptr, nullptr);
    return out;
}

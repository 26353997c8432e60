#include "ConsoleStop.h"

#include "ConsoleStream.h"
#include "ConsoleStrings.h"
#include "UnfinishedFile.h"
#include "WideText.h"

#include <windows.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<int> g_requests{0};
CRITICAL_SECTION g_fileLock;
std::wstring g_currentFile;
bool g_currentFileIsNew = false;
std::wstring g_scratchFolder;
HANDLE g_runEnded = nullptr;

// How long a closing console waits for the run to stop after its file: the
// system ends the program about five seconds after the close.
const DWORD kCloseWait = 4000;

std::wstring CurrentFile(bool* isNew = nullptr) {
    EnterCriticalSection(&g_fileLock);
    std::wstring file = g_currentFile;
    if (isNew != nullptr)
        *isNew = g_currentFileIsNew;
    LeaveCriticalSection(&g_fileLock);
    return file;
}

std::wstring ScratchFolder() {
    EnterCriticalSection(&g_fileLock);
    std::wstring folder = g_scratchFolder;
    LeaveCriticalSection(&g_fileLock);
    return folder;
}

// Whether path lies in the run's scratch folder: whatever form of the
// folder's path a step was handed, it holds the folder's name as the run
// made it.
bool InScratchFolder(const std::wstring& path, std::wstring folder) {
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    const std::size_t slash = folder.rfind(L'\\');
    if (slash == std::wstring::npos)
        return false;
    return path.find(folder.substr(slash) + L"\\") != std::wstring::npos;
}

// Ends the program at once: the file being converted may be incomplete. The
// scratch folder, where a plug-in may still hold a file open, is removed
// once the program has ended, and so a step's output there is named as
// no file that may be incomplete: the destination was not written.
void EndNow() {
    std::wstring file = CurrentFile();
    std::wstring scratch = ScratchFolder();
    if (!scratch.empty())
        RemoveWhenThisProgramEnds({scratch});
    if (!file.empty() && !scratch.empty() && InScratchFolder(file, scratch))
        file.clear();
    std::wstring line =
        LoadedWithText(file.empty() ? IDS_CMD_STOPPED_AT_ONCE_NO_FILE : IDS_CMD_STOPPED_AT_ONCE, file);
    ConsoleStream err(STD_ERROR_HANDLE);
    err.Write(L"\r\n" + line + L"\r\n");
    ExitProcess(ConsoleStop::kExitStopped);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        if (++g_requests > 1)
            EndNow();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The system ends the process soon after this returns, or a few
        // seconds after the close: the run has until then to finish its file
        // and write its report. A file it was still creating then is removed
        // once the program has ended, and so is the run's scratch folder; one
        // that existed stays as the plug-in left it.
        ++g_requests;
        if (WaitForSingleObject(g_runEnded, kCloseWait) != WAIT_OBJECT_0) {
            bool isNew = false;
            std::wstring file = CurrentFile(&isNew);
            std::vector<std::wstring> leftovers;
            if (!file.empty() && isNew)
                leftovers.push_back(file);
            std::wstring scratch = ScratchFolder();
            if (!scratch.empty())
                leftovers.push_back(scratch);
            if (!leftovers.empty())
                RemoveWhenThisProgramEnds(leftovers);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ConsoleStop::Install() {
    InitializeCriticalSection(&g_fileLock);
    g_runEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool ConsoleStop::Requested() {
    return g_requests.load() > 0;
}

void ConsoleStop::SetFileInWork(const std::wstring& path, bool isNew) {
    EnterCriticalSection(&g_fileLock);
    g_currentFile = path;
    g_currentFileIsNew = isNew;
    LeaveCriticalSection(&g_fileLock);
}

void ConsoleStop::SetScratchFolder(const std::wstring& path) {
    EnterCriticalSection(&g_fileLock);
    g_scratchFolder = path;
    LeaveCriticalSection(&g_fileLock);
}

void ConsoleStop::RunEnded() {
    if (g_runEnded != nullptr)
        SetEvent(g_runEnded);
}
